// Sets a class's fee per term, which the cash office and the debtors list use.
import { Box, Button, MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import { updateClass } from '../../school/api';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { typedAmount } from '../../../ui/format/money';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { text } from '../../../ui/format/recordText';
import type { Row } from '../../../api/answers';

const feeOf = (klass: Row | undefined) => (typeof klass?.feesPerTerm === 'number' ? klass.feesPerTerm : 0);
const FEE_FIELD = 'Fees / term';

export function ClassTermFeeBox({ classes }: { classes: readonly Row[] }) {
  const [classId, setClassId] = useState('');
  const [fee, setFee] = useState('');
  // What the field holds that cannot be stored: said at the field, nothing sent.
  const [refusal, setRefusal] = useState<string | null>(null);
  const money = useSchoolMoney();
  const update = useCommandAction(
    (id: string, feesPerTerm: number) => updateClass(id, { feesPerTerm }),
    { shown: 'notify', success: 'Class term fee updated' },
  );

  const choose = (id: string) => {
    setClassId(id);
    setFee(String(feeOf(classes.find((klass) => klass._id === id))));
    setRefusal(null);
  };

  const submit = async () => {
    const typed = typedAmount(FEE_FIELD, fee);
    setRefusal(typed.error ?? null);
    if (typed.error !== undefined) return;
    const answer = await update.run(classId, typed.amount);
    if (answer.success) {
      setClassId('');
      setFee('');
    }
  };

  return (
    <Box sx={{ border: 1, borderColor: 'divider', borderRadius: 2, p: 2, mb: 2 }}>
      <Typography variant="subtitle2" fontWeight={700}>Class term fee</Typography>
      <Typography variant="body2" color="text.secondary" sx={{ mb: 1.5 }}>Sets the term fee used by cashier receipts and the debtors list.</Typography>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5}>
        <TextField size="small" select label="Class" value={classId} onChange={(event) => choose(event.target.value)} sx={{ minWidth: 220 }}>
          {classes.map((klass) => (
            <MenuItem key={text(klass._id)} value={text(klass._id)}>{`${text(klass.name)} (${money(feeOf(klass))}/term)`}</MenuItem>
          ))}
        </TextField>
        <TextField size="small" type="number" label={FEE_FIELD} value={fee} error={refusal !== null} helperText={refusal}
          onChange={(event) => { setFee(event.target.value); setRefusal(null); }} />
        <Button variant="outlined" disabled={!classId || update.pending} onClick={() => void submit()}>Update</Button>
      </Stack>
    </Box>
  );
}
