// The dialog of a student-record page (discipline, health, security): the
// shared add-or-edit dialog under the page's two titles, saved with
// "Create record" or "Save changes".
import { EditedRecordDialog, type EditedRecordDialogProps } from '../../ui/dialogs/RecordFormDialog';

export interface StudentRecordDialogProps<Form> extends Omit<EditedRecordDialogProps<Form>, 'title' | 'saveLabel'> {
  titles: { new: string; edit: string };
}

export function StudentRecordDialog<Form extends object>({ titles, ...props }: StudentRecordDialogProps<Form>) {
  const editing = props.dialog.mode === 'edit';
  return <EditedRecordDialog {...props} title={editing ? titles.edit : titles.new} saveLabel={editing ? 'Save changes' : 'Create record'} />;
}
