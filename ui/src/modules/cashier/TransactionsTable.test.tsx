import { render, screen } from '@testing-library/react';
import { TransactionsTable } from './TransactionsTable';

describe('TransactionsTable', () => {
  it('shows each payment in the reporting currency at the rate it was taken at', () => {
    const view = [
      { _id: 't1', type: 'sale', amount: 1850, currency: 'ZAR', exchangeRateToUsd: 0.05, description: 'Term fee' },
      { _id: 't2', type: 'refund', amount: 4, description: 'Change' },
    ];
    render(<TransactionsTable view={view} onOpen={() => {}} onCreate={() => {}} />);
    expect(screen.getByText('+$92.50')).toBeTruthy();
    expect(screen.getByText('−$4.00')).toBeTruthy();
  });
});
