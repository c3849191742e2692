// The organisation's chart of accounts, by code.
import { Card, CardContent, Chip } from '@mui/material';
import { RecordTable } from '../../ui/list/RecordTable';
import type { ChartAccountRow } from './ledgerRecords';

export interface ChartViewProps {
  accounts: readonly ChartAccountRow[];
  loading: boolean;
}

export function ChartView({ accounts, loading }: ChartViewProps) {
  return (
    <Card variant="outlined">
      <CardContent>
        <RecordTable paged
          label="Chart of accounts"
          columns={[
            { label: 'Code', cell: (account) => account.code },
            { label: 'Name', cell: (account) => account.name },
            { label: 'Type', cell: (account) => account.type },
            {
              label: 'Status',
              cell: (account) => <Chip size="small" variant="outlined" color={account.enabled ? 'success' : 'default'} label={account.enabled ? 'Active' : 'Disabled'} />,
            },
          ]}
          rows={accounts}
          rowKey={(account, index) => `${account.code}-${index}`}
          emptyText="No accounts yet"
          loading={loading}
        />
      </CardContent>
    </Card>
  );
}
