// The school's date format setting for every page of the workspace: read once
// from the organisation (again after each change, so a saved setting shows at
// once), DD/MM/YYYY until it is known or when it cannot be read.
import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { orgGet } from '../../api/commands.generated';
import { useCommand } from '../../ui/data/useCommand';
import { dateOrderOf, formatDate, formatDateTime, formatDay, type DateOrder } from '../../ui/format/dates';
import { recordOf } from '../../ui/format/recordText';

export interface DateFormatValue {
  order: DateOrder;
  formatDate: (value: unknown) => string;
  formatDay: (value: unknown) => string;
  formatDateTime: (value: unknown) => string;
}

const valueFor = (order: DateOrder): DateFormatValue => ({
  order,
  formatDate: (value) => formatDate(value, order),
  formatDay: (value) => formatDay(value, order),
  formatDateTime: (value) => formatDateTime(value, order),
});

const DateFormatContext = createContext<DateFormatValue>(valueFor('dmy'));

function settingOf(org: unknown): unknown {
  return recordOf(recordOf(org).orgSettings).dateFormat;
}

export function DateFormatProvider({ companyId, children }: { companyId?: string; children: ReactNode }) {
  // A failure keeps the default order; the settings page shows it.
  const org = useCommand(companyId ? () => orgGet({ orgId: companyId }) : null, [companyId], { shown: 'inline' });
  const order: DateOrder = org.data === undefined ? 'dmy' : dateOrderOf(settingOf(org.data));
  const value = useMemo(() => valueFor(order), [order]);
  return <DateFormatContext.Provider value={value}>{children}</DateFormatContext.Provider>;
}

export function useDateFormat(): DateFormatValue {
  return useContext(DateFormatContext);
}
