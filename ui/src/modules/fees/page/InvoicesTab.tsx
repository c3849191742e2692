import { Button, Typography } from '@mui/material';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { text } from '../../../ui/format/recordText';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { createFeeInvoice, deleteFeeInvoice, updateFeeInvoice } from '../api';
import { feeTypeLabel, invoiceFormOf, invoiceInput, newInvoiceForm, type InvoiceForm } from '../feeForms';
import { StatusChip } from '../../../ui/tone/StatusChip';
import { feeTableRows, invoiceColours, useFeeDialog, type FeeTabProps } from './feeCells';
import { InvoiceDialog } from './InvoiceDialog';
import { useDateFormat } from '../../dates/DateFormatProvider';
import type { Row } from '../../../api/answers';
import { getBalanceWithInvoiceCancelled } from '../../school/api';
import { cancelInvoiceText } from '../cancelInvoiceText';

export interface InvoicesTabProps extends FeeTabProps {
  structures: Row[];
  students: Row[];
  termLabel: string;
}

/** Marking paid settles the whole amount; the program decides the status from it. */
const markPaid = (row: Row) => updateFeeInvoice(text(row._id), { paidAmount: typeof row.amount === 'number' ? row.amount : 0 });
/** A cancelled invoice is charged no more; the program spreads its money again. */
const cancelInvoice = (row: Row) => updateFeeInvoice(text(row._id), { status: 'cancelled' });

export function InvoicesTab(props: InvoicesTabProps) {
  const { structures, students, termLabel, addRequest } = props;
  const { formatDay } = useDateFormat();
  const { activeLevel } = useSchoolLevel();
  const money = useSchoolMoney();
  const dialog = useFeeDialog<InvoiceForm>('Invoice', { create: createFeeInvoice, update: updateFeeInvoice, remove: deleteFeeInvoice }, addRequest, () => newInvoiceForm(termLabel));
  const form = recordFormProps(dialog, (invoice) => invoiceInput(invoice, activeLevel, termLabel));
  const paid = useCommandAction(markPaid, { shown: 'notify', success: 'Invoice marked paid' });
  const cancelled = useCommandAction(cancelInvoice, { shown: 'notify', success: 'Invoice cancelled' });
  const { confirm } = useFeedback();
  // Settling a whole invoice is a money change: the bursar confirms it first.
  const askMarkPaid = async (row: Row) => {
    const name = text(row.invoiceNumber) || 'this invoice';
    const sure = await confirm({ title: 'Mark invoice paid', message: `Mark ${name} paid in full (${money(row.amount)})?`, confirmLabel: 'Mark paid' });
    if (sure) await paid.run(row);
  };
  // Cancelling keeps the invoice and its money (which a delete refuses to
  // lose); the bursar is told what the student owes with it and without it,
  // both from one read.
  const askCancel = async (row: Row) => {
    const preview = await getBalanceWithInvoiceCancelled(text(row.studentId), text(row._id));
    const message = cancelInvoiceText({
      invoiceName: text(row.invoiceNumber) || 'this invoice', amount: money(row.amount), tuition: row.feeType === 'tuition', preview, money,
    });
    const sure = await confirm({ title: 'Cancel invoice', message, confirmLabel: 'Cancel invoice', dismissLabel: 'Keep it' });
    if (sure) await cancelled.run(row);
  };

  const studentOf = (row: Row) => `${text(row.studentFirstName)} ${text(row.studentLastName)}`;
  const columns: RecordColumn<Row>[] = [
    { label: 'Invoice', sx: { fontWeight: 700 }, cell: (row) => text(row.invoiceNumber) || '—' },
    {
      label: 'Student',
      cell: (row) => (
        <>
          {studentOf(row)}
          <Typography variant="caption" display="block" color="text.secondary">{text(row.studentNumber)}</Typography>
        </>
      ),
    },
    { label: 'Type', cell: (row) => feeTypeLabel(row.feeType) ?? text(row.feeType) },
    // The term whose charge it is: one not begun is owed from that term's start.
    { label: 'Term', cell: (row) => text(row.termLabel) || '—' },
    { label: 'Amount', align: 'right', cell: (row) => money(row.amount) },
    { label: 'Paid', align: 'right', cell: (row) => money(row.paidAmount) },
    { label: 'Due', cell: (row) => formatDay(row.dueDate) },
    { label: 'Status', cell: (row) => <StatusChip status={row.status} colours={invoiceColours} /> },
    {
      label: '',
      align: 'right',
      cell: (row) => (
        <RowActions
          name={text(row.invoiceNumber) || studentOf(row)}
          onEdit={() => dialog.show(text(row._id), invoiceFormOf(row, termLabel))}
          onDelete={() => void dialog.askRemove(text(row._id))}
        >
          {row.status !== 'paid' && row.status !== 'cancelled' && (
            <Button size="small" disabled={paid.pending} onClick={() => void askMarkPaid(row)}>Mark paid</Button>
          )}
          {row.status !== 'cancelled' && (
            <Button size="small" disabled={cancelled.pending} onClick={() => void askCancel(row)}>Cancel invoice</Button>
          )}
        </RowActions>
      ),
    },
  ];

  return (
    <>
      <RecordTable label="Fee invoices" stackBelow="sm" columns={columns} {...feeTableRows(props, 'invoices')} emptyText="No invoices yet." noMatchText="No invoices match." />
      {form && <InvoiceDialog {...form} students={students} structures={structures} />}
    </>
  );
}
