// A record dialog's fields drawn from a list instead of written out one by
// one: a text, number, date or time field, a choice, or a longer text; a row
// of several stands side by side, and an element (a student picker) stands
// where it is listed. A field may change more of the form than its own key
// (a new route clears the chosen stop); `false` leaves out a field that does
// not apply to the form as it is. A number field is held to the one number
// rule (NumberField): what it cannot read is refused at the field, never
// sent.
import { MenuItem, Stack, TextField } from '@mui/material';
import { Fragment, isValidElement, type ReactElement } from 'react';
import { text } from '../format/recordText';
import { AMOUNT_BOUNDS } from '../format/money';
import { NumberField, useNumberRefusals, type NumberRefusals } from './NumberField';
import type { Row } from '../../api/answers';

/** A choice's [value, label] pairs; a label table may carry more after them. */
export type FieldChoices = readonly (readonly [string, string, ...unknown[]])[];

/** Stored records as choices by id, labelled by name unless told otherwise, after an empty choice when `none` labels one. */
export function recordChoices(rows: readonly Row[], { none, labelOf = (row) => text(row.name) }: { none?: string; labelOf?: (row: Row) => string } = {}): FieldChoices {
  const choices = rows.map((row) => [text(row._id), labelOf(row)] as const);
  return none === undefined ? choices : [['', none], ...choices];
}

export interface FieldSpec<Form> {
  key: keyof Form & string;
  label: string;
  required?: boolean;
  type?: 'number' | 'date' | 'time' | 'datetime-local' | 'email';
  /** A longer text of at least these rows. */
  minRows?: number;
  /** Draws a choice among these instead of a text field. */
  choices?: FieldChoices;
  helperText?: string;
  placeholder?: string;
  /** Bounds of a number field. */
  min?: number;
  max?: number;
  /** A number field holding a count: a fraction is refused. */
  whole?: boolean;
  /** A number field holding an amount of money: held to the bounds of every typed amount. */
  money?: boolean;
  /** With `money`: an amount charged, which 0 is not. */
  positive?: boolean;
  /** The form after the user typed or chose `value`; by default only this key takes it. */
  apply?: (form: Form, value: string) => Form;
}

type FieldItem<Form> = FieldSpec<Form> | ReactElement;
export type FieldRow<Form> = FieldItem<Form> | readonly FieldItem<Form>[] | false | null | undefined;

export interface FormFieldsProps<Form> {
  form: Form;
  fields: readonly FieldRow<Form>[];
  onChange: (next: Form) => void;
  /** Every field only shows its value (a record that can no longer change). */
  disabled?: boolean;
  /** Where the number fields' refusals are kept, for a dialog that saves nothing while one stands. */
  numbers?: NumberRefusals;
}

// Date and time inputs draw their own placeholder, so their label sits above from the start.
const labelAbove = new Set(['date', 'time', 'datetime-local']);

export function FormFields<Form extends object>({ form, fields, onChange, disabled = false, numbers }: FormFieldsProps<Form>) {
  const ownNumbers = useNumberRefusals();
  const refusals = numbers ?? ownNumbers;
  const field = (item: FieldItem<Form>, index: number) => {
    if (isValidElement(item)) return <Fragment key={index}>{item}</Fragment>;
    const spec = item as FieldSpec<Form>;
    const value = (form as Row)[spec.key];
    if (spec.type === 'number' && spec.choices === undefined) {
      return (
        <NumberField
          key={spec.key} fullWidth label={spec.label} required={spec.required} disabled={disabled}
          helperText={spec.helperText} placeholder={spec.placeholder}
          bounds={spec.money ? { ...AMOUNT_BOUNDS, positive: spec.positive } : { min: spec.min, max: spec.max, whole: spec.whole }}
          value={value as string | number | null | undefined} refusal={refusals.refusalOf(spec.key)}
          onChange={(typed, refusal) => {
            refusals.report(spec.key, refusal);
            onChange(spec.apply ? spec.apply(form, typed) : { ...form, [spec.key]: typed });
          }}
        />
      );
    }
    const bounds = spec.min !== undefined || spec.max !== undefined ? { min: spec.min, max: spec.max } : undefined;
    return (
      <TextField
        key={spec.key}
        fullWidth
        select={spec.choices !== undefined}
        required={spec.required}
        disabled={disabled}
        type={spec.type}
        label={spec.label}
        helperText={spec.helperText}
        placeholder={spec.placeholder}
        multiline={spec.minRows !== undefined}
        minRows={spec.minRows}
        slotProps={{ inputLabel: labelAbove.has(spec.type ?? '') ? { shrink: true } : undefined, htmlInput: bounds }}
        value={value === null || value === undefined ? '' : value}
        onChange={(event) => onChange(spec.apply ? spec.apply(form, event.target.value) : { ...form, [spec.key]: event.target.value })}
      >
        {spec.choices?.map(([choice, label]) => <MenuItem key={choice} value={choice}>{label}</MenuItem>)}
      </TextField>
    );
  };
  return (
    <>
      {fields.map((row, index) => {
        if (!row) return null;
        if (Array.isArray(row)) return <Stack key={index} direction="row" spacing={2}>{row.map(field)}</Stack>;
        return field(row as FieldItem<Form>, index);
      })}
    </>
  );
}
