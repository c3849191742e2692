import { screen } from '@testing-library/react';
import { renderPage } from '../../test/renderPage';
import { ComplianceList } from './ComplianceAndFilings';
import type { CheckStatus } from './auditCompliance';

describe('ComplianceList', () => {
  it('shows each check\'s status as a word in the theme\'s colour of its tone', () => {
    const statuses: CheckStatus[] = ['pass', 'warn', 'fail', 'pending'];
    renderPage(<ComplianceList checks={statuses.map((status) => ({ id: status, title: `Check ${status}`, domain: 'HR', status, score: 0, detail: '' }))} />);
    const chips = ['Passed', 'Warning', 'Failed', 'Pending'].map((word) => screen.getByText(word, { exact: true }).closest('.MuiChip-root'));
    expect(chips.map((chip) => [...(chip?.classList ?? [])].find((name) => /^MuiChip-color/.test(name)))).toEqual([
      'MuiChip-colorSuccess', 'MuiChip-colorWarning', 'MuiChip-colorError', 'MuiChip-colorDefault',
    ]);
    expect(screen.queryByText('warn', { exact: true })).toBeNull();
  });
});
