import { Button, Typography } from '@mui/material';
import { useCallback } from 'react';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { formatUsd } from '../../../ui/format/money';
import { text, type Row } from '../../../ui/format/recordText';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { createFeeInvoice, deleteFeeInvoice, updateFeeInvoice } from '../api';
import { canSaveInvoice, feeTypeLabel, invoiceFormOf, invoiceInput, newInvoiceForm, searched, type InvoiceForm } from '../feeForms';
import { feeDialogOptions, StatusChip, useAddRequest } from './feeCells';
import { InvoiceDialog } from './InvoiceDialog';

export interface InvoicesTabProps {
  rows: Row[];
  loading: boolean;
  failed: boolean;
  structures: Row[];
  students: Row[];
  search: string;
  termLabel: string;
  addRequest: number;
}

/** Marking paid settles the whole amount. */
const markPaid = (row: Row) => updateFeeInvoice(text(row._id), { paidAmount: typeof row.amount === 'number' ? row.amount : 0, status: 'paid' });

export function InvoicesTab({ rows, loading, failed, structures, students, search, termLabel, addRequest }: InvoicesTabProps) {
  const { activeLevel } = useSchoolLevel();
  const dialog = useRecordDialog<InvoiceForm>(feeDialogOptions('Invoice', { create: createFeeInvoice, update: updateFeeInvoice, remove: deleteFeeInvoice }));
  const { show, editing } = dialog;
  useAddRequest(addRequest, useCallback(() => show(null, newInvoiceForm(termLabel)), [show, termLabel]));
  const paid = useCommandAction(markPaid, { shown: 'notify', success: 'Invoice marked paid' });
  const { confirm } = useFeedback();
  // Settling a whole invoice is a money change: the bursar confirms it first.
  const askMarkPaid = async (row: Row) => {
    const name = text(row.invoiceNumber) || 'this invoice';
    const sure = await confirm({ title: 'Mark invoice paid', message: `Mark ${name} paid in full (${formatUsd(row.amount)})?`, confirmLabel: 'Mark paid' });
    if (sure) await paid.run(row);
  };

  const submit = (form: InvoiceForm) => {
    if (editing && canSaveInvoice(form, editing.id !== null)) void dialog.submit(invoiceInput(form, activeLevel, termLabel));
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
    { label: 'Amount', align: 'right', cell: (row) => formatUsd(row.amount) },
    { label: 'Paid', align: 'right', cell: (row) => formatUsd(row.paidAmount) },
    { label: 'Due', cell: (row) => text(row.dueDate).slice(0, 10) || '—' },
    { label: 'Status', cell: (row) => <StatusChip status={row.status} invoice /> },
    {
      label: '',
      align: 'right',
      cell: (row) => (
        <RowActions
          name={text(row.invoiceNumber) || studentOf(row)}
          onEdit={() => show(text(row._id), invoiceFormOf(row, termLabel))}
          onDelete={() => void dialog.askRemove(text(row._id))}
        >
          {row.status !== 'paid' && (
            <Button size="small" disabled={paid.pending} onClick={() => void askMarkPaid(row)}>Mark paid</Button>
          )}
        </RowActions>
      ),
    },
  ];

  return (
    <>
      <RecordTable
        stackBelow="sm"
        columns={columns}
        rows={searched(rows, 'invoices', search)}
        rowKey={(row) => text(row._id)}
        total={rows.length}
        loading={loading}
        failed={failed}
        emptyText="No invoices yet."
        noMatchText="No invoices match."
      />
      {editing && (
        <InvoiceDialog
          editing={editing.id !== null}
          initial={editing.form}
          students={students}
          structures={structures}
          busy={dialog.saving}
          failure={dialog.failure}
          onSave={submit}
          onClose={dialog.close}
        />
      )}
    </>
  );
}
