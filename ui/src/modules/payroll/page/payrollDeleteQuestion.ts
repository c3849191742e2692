// The question asked before a payroll record is deleted, on every page that deletes one.
export const payrollDeleteQuestion = (employeeName: string) => ({
  title: 'Confirm Delete',
  message: `Are you sure you want to delete this payroll record for ${employeeName}? This action cannot be undone.`,
  confirmLabel: 'Delete',
});
