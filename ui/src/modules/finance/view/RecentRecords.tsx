import { Panel } from '../../../ui/page/FigureCard';
import { FinanceTable, type FinanceTableProps } from './FinanceTable';

/** The first five records of a list of the period, under its title; placeholder rows until the list arrives. */
export interface RecentRecordsProps extends Omit<FinanceTableProps, 'label'> {
  title: string;
}

export function RecentRecords({ title, rows, ...table }: RecentRecordsProps) {
  return (
    <Panel title={title}>
      <FinanceTable label={title} rows={rows.slice(0, 5)} {...table} />
    </Panel>
  );
}
