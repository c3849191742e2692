import { Button, TableCell, TableRow, Typography } from '@mui/material';
import { useCallback } from 'react';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { formatUsd } from '../../../ui/format/money';
import { createFeeInvoice, deleteFeeInvoice, updateFeeInvoice } from '../api';
import { canSaveInvoice, feeTypeLabel, invoiceFormOf, invoiceInput, newInvoiceForm, text, type InvoiceForm, type Row } from '../feeForms';
import { RowActions, StatusChip } from './feeCells';
import { InvoiceDialog } from './InvoiceDialog';
import { useRecordEditor } from './useRecordEditor';
import { FeeTable, shownRows } from './FeeTable';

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
  const newForm = useCallback(() => newInvoiceForm(termLabel), [termLabel]);
  const editor = useRecordEditor<InvoiceForm>({
    noun: 'Invoice', create: createFeeInvoice, update: updateFeeInvoice, remove: deleteFeeInvoice, newForm, addRequest,
  });
  const paid = useCommandAction(markPaid, { shown: 'notify', success: 'Invoice marked paid' });
  const { confirm } = useFeedback();
  // Settling a whole invoice is a money change: the bursar confirms it first.
  const askMarkPaid = async (row: Row) => {
    const name = text(row.invoiceNumber) || 'this invoice';
    const sure = await confirm({ title: 'Mark invoice paid', message: `Mark ${name} paid in full (${formatUsd(row.amount)})?`, confirmLabel: 'Mark paid' });
    if (sure) await paid.run(row);
  };
  const { shown, state } = shownRows(rows, 'invoices', search, { loading, failed });
  const { editing } = editor;

  const submit = (form: InvoiceForm) => {
    if (editing && canSaveInvoice(form, editing.id !== null)) void editor.submit(invoiceInput(form, activeLevel, termLabel));
  };

  return (
    <>
      <FeeTable
        columns={['Invoice', 'Student', 'Type', { label: 'Amount', align: 'right' }, { label: 'Paid', align: 'right' }, 'Due', 'Status', { label: '', align: 'right' }]}
        state={state}
        emptyText="No invoices yet."
        noMatchText="No invoices match."
      >
        {shown.map((row) => {
          const student = `${text(row.studentFirstName)} ${text(row.studentLastName)}`;
          return (
            <TableRow key={text(row._id)} hover>
              <TableCell sx={{ fontWeight: 700 }}>{text(row.invoiceNumber) || '—'}</TableCell>
              <TableCell>
                {student}
                <Typography variant="caption" display="block" color="text.secondary">{text(row.studentNumber)}</Typography>
              </TableCell>
              <TableCell>{feeTypeLabel(row.feeType) ?? text(row.feeType)}</TableCell>
              <TableCell align="right">{formatUsd(row.amount)}</TableCell>
              <TableCell align="right">{formatUsd(row.paidAmount)}</TableCell>
              <TableCell>{text(row.dueDate).slice(0, 10) || '—'}</TableCell>
              <TableCell><StatusChip status={row.status} invoice /></TableCell>
              <TableCell align="right">
                <RowActions
                  name={text(row.invoiceNumber) || student}
                  onEdit={() => editor.open(text(row._id), invoiceFormOf(row, termLabel))}
                  onDelete={() => void editor.askRemove(text(row._id))}
                >
                  {row.status !== 'paid' && (
                    <Button size="small" disabled={paid.pending} onClick={() => void askMarkPaid(row)}>Mark paid</Button>
                  )}
                </RowActions>
              </TableCell>
            </TableRow>
          );
        })}
      </FeeTable>
      {editing && (
        <InvoiceDialog
          editing={editing.id !== null}
          initial={editing.form}
          students={students}
          structures={structures}
          busy={editor.busy}
          failure={editor.failure}
          onSave={submit}
          onClose={editor.close}
        />
      )}
    </>
  );
}
