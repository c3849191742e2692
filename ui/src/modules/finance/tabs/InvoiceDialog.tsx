// A new general invoice: the customer, its lines and the due date, in the
// school's currency (shown with its prices and total, and saved only once it
// is known).
import AddOutlined from '@mui/icons-material/AddOutlined';
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import { Button, IconButton, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { NumberField, useNumberRefusals } from '../../../ui/forms/NumberField';
import { AMOUNT_BOUNDS } from '../../../ui/format/money';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { useSchoolCurrencyGate } from '../../currencies/useSchoolCurrencyGate';
import { canSaveInvoice, invoiceTotal, type InvoiceForm, type InvoiceLine } from './financeForms';

export function InvoiceDialog({ initial, busy, failure, onSave, onClose }: Omit<RecordFormProps<InvoiceForm>, 'editing'>) {
  const [form, setForm] = useState(initial);
  const { defaultCurrency, formatMoney } = useCurrency();
  const schoolCurrency = useSchoolCurrencyGate();
  // A line's number fields are kept by their line's place: a removed line's go, the later lines' move up.
  const numbers = useNumberRefusals();
  const numberKeys = ['quantity', 'unitPrice'] as const;
  const putLine = (index: number, key: keyof InvoiceLine, value: string) =>
    setForm((current) => ({ ...current, lines: current.lines.map((line, i) => (i === index ? { ...line, [key]: value } : line)) }));
  const putNumber = (index: number, key: (typeof numberKeys)[number]) => (typed: string, refusal: string | null) => {
    numbers.report(`${key}-${index}`, refusal);
    putLine(index, key, typed);
  };
  const addLine = () => setForm((current) => ({ ...current, lines: [...current.lines, { description: '', quantity: '1', unitPrice: '' }] }));
  const removeLine = (index: number) => {
    for (let i = index; i < form.lines.length; i += 1) {
      for (const key of numberKeys) numbers.report(`${key}-${i}`, numbers.refusalOf(`${key}-${i + 1}`));
    }
    setForm((current) => ({ ...current, lines: current.lines.filter((_, i) => i !== index) }));
  };
  return (
    <FormDialog title="New invoice" saving={busy} canSave={schoolCurrency.ready && canSaveInvoice(form) && !numbers.anyRefused} failure={failure ?? schoolCurrency.refusal} onSave={() => onSave(form)} onClose={onClose}>
      <TextField label="Customer name" value={form.customerName} onChange={(e) => setForm({ ...form, customerName: e.target.value })} />
      <TextField type="email" label="Customer email" value={form.customerEmail} onChange={(e) => setForm({ ...form, customerEmail: e.target.value })} />
      {form.lines.map((line, index) => (
        <Stack key={index} direction="row" gap={1} alignItems="center">
          <TextField size="small" label="Description" value={line.description} onChange={(e) => putLine(index, 'description', e.target.value)} sx={{ flex: 3 }} />
          <NumberField size="small" label="Quantity" bounds={{ min: 0 }} value={line.quantity} refusal={numbers.refusalOf(`quantity-${index}`)} onChange={putNumber(index, 'quantity')} sx={{ flex: 1 }} />
          <NumberField size="small" label={`Unit price (${defaultCurrency})`} bounds={AMOUNT_BOUNDS} value={line.unitPrice} refusal={numbers.refusalOf(`unitPrice-${index}`)} onChange={putNumber(index, 'unitPrice')} sx={{ flex: 1.5 }} />
          <IconButton aria-label={`Remove line ${index + 1}`} disabled={form.lines.length === 1} onClick={() => removeLine(index)}><DeleteOutline fontSize="small" /></IconButton>
        </Stack>
      ))}
      <Button startIcon={<AddOutlined />} onClick={addLine} sx={{ alignSelf: 'flex-start' }}>Add line</Button>
      <TextField type="date" label="Due date" value={form.dueDate} onChange={(e) => setForm({ ...form, dueDate: e.target.value })} slotProps={{ inputLabel: { shrink: true } }} helperText="30 days from today when left empty" />
      <Typography fontWeight={700}>{`Total ${formatMoney(invoiceTotal(form))}`}</Typography>
    </FormDialog>
  );
}
