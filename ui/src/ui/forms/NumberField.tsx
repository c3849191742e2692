// A form's number field, held to the one rule of typed numbers
// (`typedNumberIn`): an entry it cannot read (a text, an overflow such as
// "1e400"), an empty required field or a number outside the field's bounds is
// said at the field and reported to the form, which saves nothing while any
// of its fields refuses. The browser hands an entry it cannot read over as an
// empty value with `validity.badInput` set: that is refused as unreadable,
// never taken for an empty field or a default.
import { TextField, type SxProps, type Theme } from '@mui/material';
import { useCallback, useState } from 'react';
import { numberRefusal, typedNumberIn, type NumberBounds } from '../format/numbers';

/** Why the field's typed text cannot be stored; null when it can (an empty optional field can). */
export function numberFieldRefusal(
  label: string, typed: string, { bounds = {}, required = false, unreadable = false }: { bounds?: NumberBounds; required?: boolean; unreadable?: boolean },
): string | null {
  if (unreadable) return numberRefusal(label, bounds);
  if (typed.trim() === '') return required ? numberRefusal(label, bounds) : null;
  return typedNumberIn(label, typed, bounds).error ?? null;
}

/** A form's refused number fields by key: what each says, and whether any refuses. */
export function useNumberRefusals() {
  const [refusals, setRefusals] = useState<Readonly<Record<string, string>>>({});
  const report = useCallback((key: string, refusal: string | null) => {
    setRefusals((current) => {
      if ((current[key] ?? null) === refusal) return current;
      const next = { ...current };
      if (refusal === null) delete next[key];
      else next[key] = refusal;
      return next;
    });
  }, []);
  /** Forgets every refusal (a dialog opened anew). */
  const clear = useCallback(() => setRefusals((current) => (Object.keys(current).length === 0 ? current : {})), []);
  return { refusalOf: (key: string): string | null => refusals[key] ?? null, report, clear, anyRefused: Object.keys(refusals).length > 0 };
}
export type NumberRefusals = ReturnType<typeof useNumberRefusals>;

export interface NumberFieldProps {
  label: string;
  value: string | number | null | undefined;
  /** The typed text, and why it is refused (null when it reads). */
  onChange: (typed: string, refusal: string | null) => void;
  /** The field's standing refusal, from `useNumberRefusals`. */
  refusal: string | null;
  bounds?: NumberBounds;
  /** An empty field is refused too. */
  required?: boolean;
  helperText?: string;
  placeholder?: string;
  disabled?: boolean;
  fullWidth?: boolean;
  autoFocus?: boolean;
  size?: 'small' | 'medium';
  step?: number;
  sx?: SxProps<Theme>;
}

export function NumberField({ label, value, onChange, refusal, bounds, required, helperText, step, ...shown }: NumberFieldProps) {
  // While the field refuses, it shows what was typed (the browser keeps an
  // unreadable entry in view), not the form's value.
  const [typed, setTyped] = useState('');
  return (
    <TextField
      {...shown}
      type="number"
      label={label}
      required={required}
      value={refusal !== null ? typed : value ?? ''}
      error={refusal !== null}
      helperText={refusal ?? helperText}
      slotProps={{ htmlInput: { min: bounds?.min, max: bounds?.max, step } }}
      onChange={(event) => {
        const input = event.target as HTMLInputElement;
        setTyped(input.value);
        onChange(input.value, numberFieldRefusal(label, input.value, { bounds, required, unreadable: input.validity?.badInput === true }));
      }}
    />
  );
}
