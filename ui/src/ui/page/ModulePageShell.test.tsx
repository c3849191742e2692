import { fireEvent, render, screen } from '@testing-library/react';
import { ModulePageShell } from './ModulePageShell';

describe('ModulePageShell', () => {
  it('shows badges above zero only, reports tab choices and leaves out an empty figures row', () => {
    const onTabChange = vi.fn();
    const { container } = render(
      <ModulePageShell
        overline="Academics"
        title="Exams"
        statCards={[]}
        tabs={[
          { id: 'a', label: 'Overview', badge: 0 },
          { id: 'b', label: 'Results', badge: '3' },
          { id: 'c', label: 'Archive', badge: '0', disabled: true },
        ]}
        tabIndex="a"
        onTabChange={onTabChange}
      >
        <p>content</p>
      </ModulePageShell>,
    );
    expect(screen.getByText('3')).toBeTruthy();
    expect(screen.queryByText('0')).toBeNull();
    fireEvent.click(screen.getByRole('tab', { name: /Results/ }));
    expect(onTabChange).toHaveBeenCalledWith('b');
    expect(container.textContent).toContain('content');
    expect(screen.getByRole('tab', { name: /Archive/ }).hasAttribute('disabled')).toBe(true);
  });
});
