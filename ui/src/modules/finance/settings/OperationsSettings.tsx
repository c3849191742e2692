// "Operations settings": the default currency, and the cashier register's
// account categories and payment types. Each section saves only its own keys,
// so neither can write stale or default values over the other's.
import { Alert, Button, Divider, MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useCommand } from '../../../ui/data/useCommand';
import { useSeededForm } from '../../../ui/data/useSeededForm';
import { getAllCurrencies } from '../../currencies/api';
import { defaultFinanceSettings, updateFinanceSettings, type AccountCategory, type PaymentType } from '../../financeSettings/api';
import { loadSettings } from '../records';
import { RegisterList } from './RegisterList';
import { withCategory, withoutEntry, withPaymentType } from './registerEntries';
import { useInPlaceSave, type SaveMessage } from '../../../ui/data/useInPlaceSave';

const fallbackCodes = ['USD', 'ZWL', 'ZAR', 'EUR', 'GBP'];

function Message({ message }: { message: SaveMessage | null }) {
  return message ? <Alert severity={message.severity}>{message.text}</Alert> : null;
}

function GeneralSection({ orgId, storedCurrency }: { orgId: string; storedCurrency: string | undefined }) {
  const list = useCommand(() => getAllCurrencies(), []);
  const codes = list.data && list.data.length > 0 ? list.data.map((currency) => currency.code) : fallbackCodes;
  const { form: code, setForm: setCode } = useSeededForm(storedCurrency, (stored) => stored, 'USD');
  const { save, saving, message } = useInPlaceSave();
  const choices = codes.includes(code) ? codes : [code, ...codes];

  const saveCurrency = async () => {
    // Only this section's keys: the stored document keeps every other one.
    // The save reports a change, so the workspace's currency reads it again.
    await save(() => updateFinanceSettings(orgId, { defaultCurrency: code, reportingCurrency: code }), `Default currency set to ${code}. New transactions will use ${code}.`);
  };

  return (
    <Stack spacing={1.5}>
      <Typography variant="h6" component="h3" fontWeight={700}>General</Typography>
      <Typography variant="body2" color="text.secondary">Base currency used across finance reports and transactions.</Typography>
      <Stack direction={{ xs: 'column', sm: 'row' }} gap={1.5} alignItems={{ sm: 'center' }}>
        <TextField select size="small" label="Default currency" value={code} onChange={(event) => setCode(event.target.value)} sx={{ minWidth: 180 }}>
          {choices.map((choice) => <MenuItem key={choice} value={choice}>{choice}</MenuItem>)}
        </TextField>
        <Button variant="contained" disabled={saving} onClick={() => void saveCurrency()}>{saving ? 'Saving…' : 'Save'}</Button>
      </Stack>
      <Typography variant="body2" color="text.secondary">
        Applies to new cashier, POS, and finance entries. Existing records keep their original currency and are converted for reports using Multi-Currency exchange rates.
      </Typography>
      <Message message={message} />
    </Stack>
  );
}

function CashierRegisterSection({ orgId, categories: storedCategories, paymentTypes: storedTypes }: { orgId: string; categories: AccountCategory[]; paymentTypes: PaymentType[] }) {
  // The other section's save reloads the settings; the lists typed here stay.
  const stored = { categories: storedCategories, paymentTypes: storedTypes };
  const { form, setForm } = useSeededForm(stored, (lists) => lists, stored);
  const { categories, paymentTypes } = form;
  const setCategories = (change: (list: AccountCategory[]) => AccountCategory[]) => setForm((f) => ({ ...f, categories: change(f.categories) }));
  const setPaymentTypes = (change: (list: PaymentType[]) => PaymentType[]) => setForm((f) => ({ ...f, paymentTypes: change(f.paymentTypes) }));
  const { save, saving, message } = useInPlaceSave();

  return (
    <Stack spacing={2}>
      <Typography variant="h6" component="h3" fontWeight={700}>Cashier register</Typography>
      <Typography variant="body2" color="text.secondary">Account categories and payment types for the /cashier module.</Typography>
      <RegisterList
        title="Account categories"
        hint="Where money is received — e.g. Cash, Bank, Other."
        fieldLabel="New category"
        placeholder="e.g. Mobile Money"
        entries={categories}
        onAdd={(name) => setCategories((list) => withCategory(list, name))}
        onRemove={(id) => setCategories((list) => withoutEntry(list, id))}
      />
      <RegisterList
        title="Payment types"
        hint="What the payment is for — e.g. Tuition Fees, Transport, Uniform Fee."
        fieldLabel="New payment type"
        placeholder="e.g. Boarding Fees"
        entries={paymentTypes}
        onAdd={(name) => setPaymentTypes((list) => withPaymentType(list, name))}
        onRemove={(id) => setPaymentTypes((list) => withoutEntry(list, id))}
      />
      <Stack direction="row">
        <Button variant="contained" disabled={saving} onClick={() => void save(() => updateFinanceSettings(orgId, { accountCategories: categories, paymentTypes }), 'Cashier settings saved')}>
          {saving ? 'Saving…' : 'Save'}
        </Button>
      </Stack>
      <Message message={message} />
    </Stack>
  );
}

export function OperationsSettings({ orgId }: { orgId: string }) {
  const settings = useCommand(() => loadSettings(orgId), [orgId]);
  const stored = settings.data;
  const categories = Array.isArray(stored?.accountCategories) ? stored.accountCategories : (defaultFinanceSettings.accountCategories ?? []);
  const paymentTypes = Array.isArray(stored?.paymentTypes) ? stored.paymentTypes : (defaultFinanceSettings.paymentTypes ?? []);
  return (
    <Stack spacing={3}>
      <div>
        <Typography variant="h5" component="h2" fontWeight={800}>Operations settings</Typography>
        <Typography variant="body2" color="text.secondary">Currency, cashier register, and other day-to-day finance preferences.</Typography>
      </div>
      <GeneralSection orgId={orgId} storedCurrency={stored?.defaultCurrency} />
      <Divider />
      <CashierRegisterSection orgId={orgId} categories={categories} paymentTypes={paymentTypes} />
    </Stack>
  );
}
