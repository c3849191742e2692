// The finance settings of a school: its currencies, the cashier's account
// categories and payment types. Read by the currency rules, the cashier, the
// admin settings and /finance alike, so they live below all of them; so does
// the till's view of them, readable with the cashier module alone.
import { envelopeOf, isRecord, type Reader } from '../../api/answers';
import { cashierGetTillSettings, financeGetFinanceSettings, financeUpdateFinanceSettings, type JsonObject } from '../../api/commands.generated';
import type { Row } from '../../api/answers';

export interface AccountCategory {
  id: string;
  name: string;
  slug: string;
  enabled: boolean;
}

export interface PaymentType {
  id: string;
  name: string;
  enabled: boolean;
}

export interface FinanceSettings {
  defaultCurrency?: string;
  reportingCurrency?: string;
  accountCategories?: AccountCategory[];
  paymentTypes?: PaymentType[];
  [key: string]: unknown;
}

const category = (id: string, name: string): AccountCategory => ({ id, name, slug: id, enabled: true });
const paymentType = (id: string, name: string): PaymentType => ({ id, name, enabled: true });

/**
 * The pages' built-in finance defaults, the same as the native side's, used
 * when the settings cannot be read. No reporting currency: the default
 * currency stands for it until one is chosen.
 */
export const defaultFinanceSettings: FinanceSettings = {
  defaultCurrency: 'USD',
  accountCategories: [category('cash', 'Cash'), category('bank', 'Bank'), category('other', 'Other')],
  paymentTypes: [
    paymentType('tuition-fees', 'Tuition Fees'),
    paymentType('transport', 'Transport'),
    paymentType('uniform-fee', 'Uniform Fee'),
    paymentType('general-sale', 'General Sale'),
    paymentType('supplies', 'Supplies'),
    paymentType('services', 'Services'),
    paymentType('misc', 'Miscellaneous'),
  ],
};

const readSettings: Reader<FinanceSettings> = (value) => (isRecord(value) ? (value as FinanceSettings) : null);

export const getFinanceSettings = (orgId?: string | null) => envelopeOf(financeGetFinanceSettings({ orgId: orgId ?? null }), readSettings);
export const updateFinanceSettings = (orgId: string | null, settings: Row) =>
  financeUpdateFinanceSettings({ orgId, settings: settings as JsonObject });

export interface TillSettings { defaultCurrency: string; reportingCurrency: string; accountCategories: unknown; paymentTypes: unknown }
const readTill: Reader<TillSettings> = (value) =>
  isRecord(value) && typeof value.defaultCurrency === 'string' && typeof value.reportingCurrency === 'string' ? (value as unknown as TillSettings) : null;

/** The organisation's currency, categories and payment types, readable with "cashier" alone. */
export const getTillSettings = () => envelopeOf(cashierGetTillSettings(), readTill);
