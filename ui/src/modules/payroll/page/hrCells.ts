// How the HR page writes its figures and leave states. Payroll is in US
// dollars, shown with cents like every other amount.
import { formatSignedUsd } from '../../../ui/format/money';

export const dollars = (value: number) => formatSignedUsd(value);
export const statusColour = (status: unknown) => (status === 'Approved' ? 'success' : status === 'Rejected' ? 'error' : 'warning');
