// How the HR page writes its figures, dates and leave states.
const wholeUsd = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD', maximumFractionDigits: 0 });
export const dollars = (value: number) => wholeUsd.format(value);
export const shortDate = (value: unknown) => {
  const date = typeof value === 'string' ? new Date(value) : null;
  return date && !Number.isNaN(date.getTime()) ? date.toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' }) : '—';
};
export const statusColour = (status: unknown) => (status === 'Approved' ? 'success' : status === 'Rejected' ? 'error' : 'warning');
