// Sets a class's fee per term, which the cash office and the debtors list
// use, from the term it stands from: this term (re-priced for the class's
// pupils) or the next. Each class shows the fee this term charges and every
// fee to come, with the term it charges from.
import { Box, Button, MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import { getCurrentTerms, updateClass, type CurrentTerms } from '../../school/api';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { typedAmount } from '../../../ui/format/money';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { isRecord, type Row } from '../../../api/answers';
import { text } from '../../../ui/format/recordText';

const FEE_FIELD = 'Fees / term';

/** The fee the class charges this term (its `feesPerTerm` from a list that reads none; 0 when missing). */
export const feeThisTerm = (klass: Row | undefined) => {
  if (typeof klass?.feeThisTerm === 'number') return klass.feeThisTerm;
  return typeof klass?.feesPerTerm === 'number' ? klass.feesPerTerm : 0;
};

type FeeToCome = { termId: string; termLabel: string; fee: number };

function readFeeToCome(toCome: unknown): FeeToCome | null {
  if (!isRecord(toCome) || typeof toCome.feesPerTerm !== 'number') return null;
  return { termId: text(toCome.termId), termLabel: text(toCome.termLabel), fee: toCome.feesPerTerm };
}

/** Each change of the fee a coming term brings, in the terms' order (a list that reads only the first: that one). */
export function feesToCome(klass: Row | undefined): FeeToCome[] {
  if (Array.isArray(klass?.feesToCome)) {
    return klass.feesToCome.map(readFeeToCome).filter((toCome): toCome is FeeToCome => toCome !== null);
  }
  const first = readFeeToCome(klass?.feeToCome);
  return first ? [first] : [];
}

/** The first fee to come, when the class has one. */
export const feeToCome = (klass: Row | undefined): FeeToCome | null => feesToCome(klass)[0] ?? null;

// The fee `klass` charges for the term chosen: this term's, or the next
// term's when a change comes with it.
function feeForTerm(klass: Row | undefined, termId: string, terms: CurrentTerms | undefined) {
  const toCome = feeToCome(klass);
  if (toCome && terms?.nextTerm && termId === terms.nextTerm.id && toCome.termId === termId) return toCome.fee;
  return feeThisTerm(klass);
}

export function ClassTermFeeBox({ classes }: { classes: readonly Row[] }) {
  const [classId, setClassId] = useState('');
  const [fee, setFee] = useState('');
  // The term the fee stands from: "" until chosen, read as this term.
  const [chosenTerm, setChosenTerm] = useState('');
  // What the field holds that cannot be stored: said at the field, nothing sent.
  const [refusal, setRefusal] = useState<string | null>(null);
  const money = useSchoolMoney();
  // Without the terms (a member who may not read them), the fee is sent
  // without one: this term's. The box says nothing of a refusal here.
  const terms = useCommand(getCurrentTerms, [], { shown: 'inline' }).data;
  // The term shown as chosen; until one is picked none is sent, so the
  // command's own default (this term) decides.
  const termId = chosenTerm || terms?.id || '';
  const update = useCommandAction(
    (id: string, feesPerTerm: number, term: string) => updateClass(id, { feesPerTerm }, term || undefined),
    { shown: 'notify', success: 'Class term fee updated' },
  );

  const classOf = (id: string) => classes.find((klass) => klass._id === id);
  const choose = (id: string) => {
    setClassId(id);
    setFee(String(feeForTerm(classOf(id), termId, terms)));
    setRefusal(null);
  };
  const chooseTerm = (id: string) => {
    setChosenTerm(id);
    if (classId) setFee(String(feeForTerm(classOf(classId), id, terms)));
  };

  const submit = async () => {
    const typed = typedAmount(FEE_FIELD, fee);
    setRefusal(typed.error ?? null);
    if (typed.error !== undefined) return;
    const answer = await update.run(classId, typed.amount, chosenTerm);
    if (answer.success) {
      setClassId('');
      setFee('');
      setChosenTerm('');
    }
  };

  const optionText = (klass: Row) => {
    const later = feesToCome(klass).map((toCome) => ` · ${money(toCome.fee)} from ${toCome.termLabel}`).join('');
    return `${text(klass.name)} (${money(feeThisTerm(klass))}/term${later})`;
  };

  return (
    <Box sx={{ border: 1, borderColor: 'divider', borderRadius: 2, p: 2, mb: 2 }}>
      <Typography variant="subtitle2" fontWeight={700}>Class term fee</Typography>
      <Typography variant="body2" color="text.secondary" sx={{ mb: 1.5 }}>Sets the term fee used by cashier receipts and the debtors list.</Typography>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5}>
        <TextField size="small" select label="Class" value={classId} onChange={(event) => choose(event.target.value)} sx={{ minWidth: 220 }}>
          {classes.map((klass) => (
            <MenuItem key={text(klass._id)} value={text(klass._id)}>{optionText(klass)}</MenuItem>
          ))}
        </TextField>
        <TextField size="small" select label="Stands from" value={terms ? termId : ''} onChange={(event) => chooseTerm(event.target.value)} sx={{ minWidth: 220 }}>
          {terms && <MenuItem value={terms.id}>{`This term · ${terms.label}`}</MenuItem>}
          {terms?.nextTerm && <MenuItem value={terms.nextTerm.id}>{`Next term · ${terms.nextTerm.label}`}</MenuItem>}
        </TextField>
        <TextField size="small" type="number" label={FEE_FIELD} value={fee} error={refusal !== null} helperText={refusal}
          onChange={(event) => { setFee(event.target.value); setRefusal(null); }} />
        <Button variant="outlined" disabled={!classId || update.pending} onClick={() => void submit()}>Update</Button>
      </Stack>
    </Box>
  );
}
