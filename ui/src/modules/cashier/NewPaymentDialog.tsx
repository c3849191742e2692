// The new payment: school fees or a regular payment, the student (any who
// is active, or owes or holds money) with the live balance and what the
// typed payment pays of the term's fee and the arrears (and, for more than
// the student owes or a refund beyond what was paid, the extra the cashier
// must confirm), category, payment type,
// transaction type, amount and the currency it was paid in (the till's own
// unless the cashier picks another, then with the rate it is taken at).
// A school fee, counted in the school's currency, waits until that currency is
// known. While the record button is off, the dialog says why.
import { Autocomplete, Box, Chip, MenuItem, Stack, Tab, Tabs, TextField, ToggleButton, ToggleButtonGroup, Typography } from '@mui/material';
import { useEffect, useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import type { ApiResponse } from '../../api/envelope';
import { useCommand } from '../../ui/data/useCommand';
import { FormDialog } from '../../ui/dialogs/FormDialog';
import { useCurrency } from '../currencies/CurrencyProvider';
import { useSchoolCurrencyGate } from '../currencies/useSchoolCurrencyGate';
import { getStudentTermFeeBalance } from '../school/api';
import { handedBackAs, isFeeCountingType, isSchoolType, overpaymentOf, splitPaymentTypes, type TillEntry } from './cashierFigures';
import { ExtraMoneyNotice } from './ExtraMoneyNotice';
import { previewStatement } from './feeStatement';
import { TermBalancePreview } from './TermBalancePreview';
import { rateQuote, rateText, refundBeyondHeld, refundBeyondText, whyNotReady } from './tillPreview';
import { centsRounded, moneyValue, typedAmount } from '../../ui/format/money';
import { text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export type Student = Row & { _id: string };
const studentName = (student: Student) => `${text(student.firstName)} ${text(student.lastName)}`.trim();
// A student who is no longer active (a leaver or a graduate the till reaches
// for what they owe or hold) is named with the status.
const studentLabel = (student: Student) => {
  const status = text(student.status);
  return `${studentName(student)} (${text(student.studentNumber)})${status && status !== 'active' ? ` · ${status}` : ''}`;
};

interface TermBalance { studentId: string; counted: number; balance: Row }

/** The balance with the student and amount it was asked for, so a newly picked student never shows the last one's. */
async function termBalanceOf(studentId: string, additionalPayment: number): Promise<ApiResponse<TermBalance>> {
  const answer = await getStudentTermFeeBalance(studentId, additionalPayment);
  return answer.success && answer.data ? { success: true, data: { studentId, counted: additionalPayment, balance: answer.data } } : { success: false, error: answer.error };
}

export interface NewPaymentDialogProps {
  open: boolean;
  companyId: string;
  currency: string;
  cashierName: string;
  categories: TillEntry[];
  paymentTypes: TillEntry[];
  students: Student[];
  /** Why the students could not be read: the picker says so, never that there are none. */
  studentsFailure?: string | null;
  onClose: () => void;
  onRecord: (payload: JsonObject) => Promise<boolean>;
}

export function NewPaymentDialog(props: NewPaymentDialogProps) {
  const { open, companyId, currency, cashierName, categories, paymentTypes, students, studentsFailure = null, onClose, onRecord } = props;
  const studentsUnread = studentsFailure ? `The students could not be read: ${studentsFailure}` : null;
  const lists = splitPaymentTypes(paymentTypes);
  const [school, setSchool] = useState(false);
  const [categoryId, setCategoryId] = useState('');
  const [typeId, setTypeId] = useState('');
  const [kind, setKind] = useState('sale');
  const [amount, setAmount] = useState('');
  const [reference, setReference] = useState('');
  const [description, setDescription] = useState('');
  const [student, setStudent] = useState<Student | null>(null);
  const [recording, setRecording] = useState(false);
  const [paidIn, setPaidIn] = useState(currency);
  const { currencies, rates, formatMoney } = useCurrency();
  // The till's own currency is the school's, read without the finance settings.
  const schoolCurrency = useSchoolCurrencyGate(currency);

  useEffect(() => {
    if (!open) return;
    setSchool(false);
    setCategoryId(categories[0]?.id ?? '');
    setTypeId(lists.general[0]?.id ?? paymentTypes[0]?.id ?? '');
    setKind('sale');
    setAmount('');
    setReference('');
    setDescription('');
    setStudent(null);
    setPaidIn(currency);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  // The till's settings may arrive after the dialog opened.
  useEffect(() => {
    if (!paidIn && currency) setPaidIn(currency);
  }, [currency, paidIn]);

  const shownTypes = school ? lists.school : lists.general;
  const type = shownTypes.find((entry) => entry.id === typeId) ?? paymentTypes.find((entry) => entry.id === typeId);
  const category = categories.find((entry) => entry.id === categoryId);
  // An amount past the bounds the program keeps is refused at the field, in
  // its words (said there only, not again under the form).
  const typed = amount.trim() === '' ? null : typedAmount('Amount', amount);
  const amountRefusal = typed?.error ?? null;
  const value = typed?.amount ?? Number.NaN;
  // The term balance is kept in the school's currency, the invoices' own: the
  // typed amount is converted into it at the picked currency's rate first.
  // Until that currency is known there is no balance to show or count against.
  const feeCurrency = schoolCurrency.currency;
  const foreign = !!feeCurrency && !!paidIn && paidIn.toUpperCase() !== feeCurrency.toUpperCase();
  const quote = foreign ? rateQuote(Number.isFinite(value) ? value : 0, paidIn, feeCurrency, rates) : null;
  const inFeeCurrency = !Number.isFinite(value) ? 0 : foreign ? quote?.converted ?? 0 : centsRounded(value);
  const feeMoney = !!type && isFeeCountingType(type) ? inFeeCurrency : 0;
  // Money in is counted into the balance by the program; money handed back
  // (a refund, or a withdrawal of a student's school fees) is taken off it.
  const moneyIn = kind === 'sale' || kind === 'deposit';
  const handedBack = handedBackAs(kind);
  const refund = handedBack ? feeMoney : 0;
  const counted = moneyIn ? feeMoney : 0;

  // The student's balance as it stands, and as the typed money would leave
  // it (a refund's as handed back); a failed read shows none. Money for a
  // student waits for the balance of its amount, which tells whether it
  // passes what is owed.
  const asksBalance = school && !!student && schoolCurrency.ready;
  const signed = counted > 0 ? counted : -refund;
  const now = useCommand(asksBalance ? () => termBalanceOf(student._id, 0) : null, [asksBalance, student], { shown: 'inline' });
  const withPayment = useCommand(asksBalance && signed !== 0 ? () => termBalanceOf(student._id, signed) : null, [asksBalance, student, signed], { shown: 'inline' });
  const before = asksBalance && now.data?.studentId === student?._id ? now.data.balance : undefined;
  const after = signed === 0 ? before
    : asksBalance && withPayment.data?.studentId === student?._id && withPayment.data.counted === signed ? withPayment.data.balance : undefined;
  const current = before !== undefined && after !== undefined;
  const statement = current && signed !== 0 ? previewStatement(before, after, refund > 0 ? handedBack : undefined, schoolCurrency.currency ?? '') : null;
  // More than the student owes is taken only once the cashier has confirmed
  // the extra as credit, on the balance of this very amount; so is a refund
  // beyond what the student paid this term and holds as credit.
  const over = moneyIn && current ? overpaymentOf(before, after, counted) : null;
  const refundBeyond = current && refund > 0 ? refundBeyondHeld(before, refund) : 0;
  const extra = over?.extra ?? refundBeyond;
  // A confirmation holds for the extra it was given for: a balance read again
  // (the extra gone for a moment, then back) keeps it; another amount, kind
  // or student asks again.
  const confirmationKey = `${kind}|${student?._id ?? ''}|${centsRounded(extra)}`;
  const [confirmedFor, setConfirmedFor] = useState<string | null>(null);
  const confirmed = confirmedFor === confirmationKey;
  const setConfirmed = (next: boolean) => setConfirmedFor(next ? confirmationKey : null);
  const balanceFailure = now.error ?? (signed !== 0 ? withPayment.error : null);

  const switchMode = (next: boolean) => {
    setSchool(next);
    if (!next) setStudent(null);
    const list = next ? lists.school : lists.general;
    if (!list.some((entry) => entry.id === typeId)) setTypeId(list[0]?.id ?? '');
  };

  const schoolPayment = school || (!!student && !!type && isSchoolType(type));
  const needsBalance = school && (moneyIn || refund > 0);
  // A school fee is counted in the school's currency: none is taken before it is known.
  const blocked = amountRefusal ?? whyNotReady({
    category: !!category, type: !!type, amount: value, school: schoolPayment, student: !!student,
    schoolCurrency: schoolCurrency.ready, rate: !foreign || quote !== null, paidIn,
    balanceFailure: needsBalance ? balanceFailure : null, balancePending: needsBalance && !current,
    unconfirmed: extra > 0.005 && !confirmed,
  });
  const ready = blocked === null;

  const record = async () => {
    if (!companyId || !category || !type || !(value > 0) || (schoolPayment && (!student || !schoolCurrency.ready))) return;
    const payload: JsonObject = {
      orgId: companyId,
      type: kind,
      amount: value,
      description: description || (schoolPayment && student ? `School fee · ${studentName(student)}` : `${type.name} · ${category.name}`),
      reference,
      accountCategoryId: category.id,
      accountCategory: category.name,
      paymentTypeId: type.id,
      paymentType: type.name,
      currency: paidIn,
    };
    // Money taken on the bank tab went to the bank: the books and the receipt say so.
    if (category.id === 'bank' || category.slug === 'bank') payload.paymentMethod = 'bank_transfer';
    if (schoolPayment && student) {
      Object.assign(payload, { isSchoolPayment: true, studentId: student._id, studentNumber: text(student.studentNumber), className: text(student.className), studentName: studentName(student) });
    }
    payload.cashierName = cashierName;
    setRecording(true);
    try {
      await onRecord(payload);
    } finally {
      setRecording(false);
    }
  };

  const feeText = (amount: number) => formatMoney(amount, feeCurrency);

  return (
    <FormDialog
      open={open}
      title={<>
        New payment <Chip size="small" label={school ? 'School fees' : 'Regular'} sx={{ ml: 1 }} />
        <Typography variant="body2" color="text.secondary">{`${type?.name ?? 'Pick category'} · ${category?.name ?? 'Pick method'}`}</Typography>
      </>}
      saveLabel={handedBack ? `Record ${handedBack.toLowerCase()}` : school ? 'Record school fee' : 'Record payment'}
      savingLabel="Recording…"
      saving={recording}
      canSave={ready}
      failure={schoolPayment ? schoolCurrency.refusal : null}
      onClose={onClose}
      onSave={() => void record()}
    >
      {categories.length > 0 && (
        <Tabs value={categoryId || false} onChange={(_, id: string) => setCategoryId(id)}>
          {categories.map((entry) => <Tab key={entry.id} value={entry.id} label={entry.name} />)}
        </Tabs>
      )}
      <Typography variant="subtitle2">What is this payment for?</Typography>
      <ToggleButtonGroup exclusive value={school ? 'school' : 'regular'} onChange={(_, next) => next && switchMode(next === 'school')}>
        <ToggleButton value="school">School fees</ToggleButton>
        <ToggleButton value="regular">Regular expense</ToggleButton>
      </ToggleButtonGroup>
      {school && (
        <Box>
          <Typography variant="subtitle2">Link to student <Chip size="small" label="Required" /></Typography>
          <Autocomplete
            options={students}
            value={student}
            onChange={(_, next) => setStudent(next)}
            getOptionLabel={studentLabel}
            isOptionEqualToValue={(a, b) => a._id === b._id}
            noOptionsText={studentsUnread ?? 'No active students — enrol them in School module'}
            renderInput={(params) => (
              <TextField {...params} placeholder="Search name or student number…" label="Student" error={!!studentsUnread} helperText={studentsUnread} />
            )}
          />
          {student && before && (
            <TermBalancePreview balance={before} statement={statement} active={text(student.status) === 'active' || !student.status} money={feeText} />
          )}
          {student && over && (
            <ExtraMoneyNotice
              message={`This is ${feeText(over.extra)} more than ${studentName(student)} owes (${feeText(over.owed)}). The extra stays on the student's record as a credit.`}
              label={`Keep ${feeText(over.extra)} as the student's credit`} confirmed={confirmed} onConfirm={setConfirmed} />
          )}
          {student && refundBeyond > 0 && (
            <ExtraMoneyNotice
              // What is handed back beyond the money held is owed again, in the term it is handed back in.
              message={refundBeyondText(handedBack ?? 'Refund', studentName(student), text(before?.termLabel) || 'this term', feeText(refundBeyond), moneyValue(before?.credit) >= 0.005)}
              label={`Hand back ${feeText(refundBeyond)} beyond what was paid`} confirmed={confirmed} onConfirm={setConfirmed} />
          )}
        </Box>
      )}
      <Typography variant="subtitle2">{school ? 'Fee category' : 'Expense category'}</Typography>
      {shownTypes.length === 0 ? <Typography>No categories configured — add them in Finance settings.</Typography> : (
        <Stack direction="row" flexWrap="wrap" gap={1}>
          {shownTypes.map((entry) => (
            <Chip key={entry.id} label={entry.name} color={entry.id === typeId ? 'primary' : 'default'} onClick={() => setTypeId(entry.id)} />
          ))}
        </Stack>
      )}
      <Typography variant="subtitle2">Transaction type</Typography>
      <Stack direction="row" gap={1}>
        {(['sale', 'refund', 'deposit', 'withdrawal'] as const).map((entry) => (
          <Chip key={entry} label={entry[0].toUpperCase() + entry.slice(1)} color={entry === kind ? 'primary' : 'default'} onClick={() => setKind(entry)} />
        ))}
      </Stack>
      <Stack direction="row" gap={1}>
        <TextField label="Amount" type="number" value={amount} onChange={(event) => setAmount(event.target.value)} slotProps={{ htmlInput: { min: 0, step: 0.01 } }}
          error={amountRefusal !== null} helperText={amountRefusal} autoFocus={!school} sx={{ flex: 1 }} />
        <TextField select label="Currency" value={paidIn} onChange={(event) => setPaidIn(event.target.value)} sx={{ minWidth: 110 }}>
          {[...new Set([paidIn, ...currencies.map((entry) => entry.code)])].filter(Boolean).map((code) => <MenuItem key={code} value={code}>{code}</MenuItem>)}
        </TextField>
      </Stack>
      <TextField label="Reference" placeholder="Receipt #, invoice…" value={reference} onChange={(event) => setReference(event.target.value)} />
      <TextField label="Description" placeholder="Optional note" value={description} onChange={(event) => setDescription(event.target.value)} />
      {quote && (
        <Box>
          <Typography variant="body2">{`Exchange rate: 1 ${feeCurrency} = ${rateText(quote.rate)} ${paidIn}`}</Typography>
          {value > 0 && <Typography variant="body2">{`Paid: ${formatMoney(value, paidIn)} (${feeText(quote.converted)})`}</Typography>}
        </Box>
      )}
      {ready ? (
        <Typography variant="body2">{`You are recording ${formatMoney(value, paidIn)} · ${type?.name} · ${kind}${schoolPayment && student ? ` · ${studentLabel(student)}` : ''}`}</Typography>
      ) : blocked && blocked !== amountRefusal && <Typography variant="body2" color="text.secondary">{blocked}</Typography>}
    </FormDialog>
  );
}
