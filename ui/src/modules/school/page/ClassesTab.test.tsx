import { fireEvent, screen, waitFor } from '@testing-library/react';
import { renderPage } from '../../../test/renderPage';
import { installFakeBridge } from '../../../test/fakeBridge';
import { SchoolLevelProvider } from '../level/SchoolLevelProvider';
import { ClassesTab } from './ClassesTab';

describe('ClassesTab', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('sends trimmed fields, skips a blank name and runs the starter templates of the level', async () => {
    let classes: unknown[] = [];
    const { calls } = installFakeBridge({
      school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['high_school'], defaultLevel: 'high_school' } }),
      school_get_classes_cmd: () => ({ success: true, data: classes }),
      school_create_class_cmd: (args) => {
        classes = [{ _id: 'c1', ...(args.input as object) }];
        return { success: true, data: classes[0] };
      },
      school_create_classes_from_templates_cmd: () => ({ success: true, data: { created: 6 } }),
    });
    renderPage(<SchoolLevelProvider><ClassesTab /></SchoolLevelProvider>);
    await screen.findByText('No forms for High school yet. Use starter templates or add manually.');

    const name = screen.getByLabelText(/Form name/);
    fireEvent.change(name, { target: { value: '   ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(calls.some((c) => c.command === 'school_create_class_cmd')).toBe(false);

    fireEvent.change(name, { target: { value: '  Form 1B ' } });
    fireEvent.click(screen.getByText('Form 2'));
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    await screen.findByText('Form 1B');
    const created = calls.find((c) => c.command === 'school_create_class_cmd');
    expect(created?.args).toEqual({ input: { educationLevel: 'high_school', name: 'Form 1B', gradeLevel: 'Form 2' } });

    fireEvent.click(screen.getByRole('button', { name: 'Add High school starter forms' }));
    await waitFor(() =>
      expect(calls.find((c) => c.command === 'school_create_classes_from_templates_cmd')?.args).toEqual({ educationLevel: 'high_school' }),
    );
  });
});
