import { fireEvent, screen } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { ClassTermFeeBox } from './ClassTermFeeBox';

const refusal = 'Fees / term must be a number from 0 to 90,071,992,547,409.91';

async function typeFee(typed: string) {
  const bridge = installFakeBridge({ school_update_class_cmd: () => ({ success: true, data: null }) });
  renderPage(<ClassTermFeeBox classes={[{ _id: 'c1', name: 'Form 1A', feesPerTerm: 1000 }]} />);
  fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Class' }));
  fireEvent.click(await screen.findByRole('option', { name: /^Form 1A/ }));
  fireEvent.change(screen.getByLabelText('Fees / term'), { target: { value: typed } });
  fireEvent.click(screen.getByRole('button', { name: 'Update' }));
  return bridge;
}

describe('the class term fee form', () => {
  afterEach(() => delete window.webkit);

  it.each(['1e400', '1e308', '90071992547410', '-5', 'abc', ''])('refuses %j at the field and stores nothing', async (typed) => {
    const { calls } = await typeFee(typed);
    await screen.findByText(refusal);
    expect(calls.some((call) => call.command === 'school_update_class_cmd')).toBe(false);
    expect(screen.queryByText('Class term fee updated')).toBeNull();
  });

  it.each([['1200.50', 1200.5], ['0', 0]])('stores %j as %d', async (typed, fee) => {
    const { calls } = await typeFee(typed);
    await screen.findByText('Class term fee updated');
    expect(calls.find((call) => call.command === 'school_update_class_cmd')?.args).toEqual({ classId: 'c1', input: { feesPerTerm: fee } });
    expect(screen.queryByText(refusal)).toBeNull();
  });
});
