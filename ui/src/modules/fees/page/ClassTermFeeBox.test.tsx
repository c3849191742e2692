import { fireEvent, screen } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { ClassTermFeeBox } from './ClassTermFeeBox';

const refusal = 'Fees / term must be a number from 0 to 90,071,992,547,409.91';
const terms = {
  id: '2030-T2', label: 'Term 2 · May–Aug 2030',
  nextTerm: { id: '2030-T3', label: 'Term 3 · Sep–Dec 2030' },
};
const formOne = { _id: 'c1', name: 'Form 1A', feesPerTerm: 1500, feeThisTerm: 1000, feeToCome: { termId: '2030-T3', termLabel: 'Term 3 · Sep–Dec 2030', feesPerTerm: 1500 } };

function showBox(classes: Record<string, unknown>[] = [formOne]) {
  const bridge = installFakeBridge({
    school_update_class_cmd: () => ({ success: true, data: null }),
    school_get_current_academic_term_cmd: () => ({ success: true, data: terms }),
  });
  renderPage(<ClassTermFeeBox classes={classes} />);
  return bridge;
}

async function chooseClass() {
  fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Class' }));
  fireEvent.click(await screen.findByRole('option', { name: /^Form 1A/ }));
}

async function typeFee(typed: string) {
  const bridge = showBox([{ _id: 'c1', name: 'Form 1A', feesPerTerm: 1000 }]);
  await chooseClass();
  fireEvent.change(screen.getByLabelText('Fees / term'), { target: { value: typed } });
  fireEvent.click(screen.getByRole('button', { name: 'Update' }));
  return bridge;
}

const sent = (bridge: ReturnType<typeof showBox>) => bridge.calls.find((call) => call.command === 'school_update_class_cmd')?.args;

describe('the class term fee form', () => {
  afterEach(() => delete window.webkit);

  it.each(['1e400', '1e308', '90071992547410', '-5', 'abc', ''])('refuses %j at the field and stores nothing', async (typed) => {
    const { calls } = await typeFee(typed);
    await screen.findByText(refusal);
    expect(calls.some((call) => call.command === 'school_update_class_cmd')).toBe(false);
    expect(screen.queryByText('Class term fee updated')).toBeNull();
  });

  it.each([['1200.50', 1200.5], ['0', 0]])('stores %j as %d', async (typed, fee) => {
    const bridge = await typeFee(typed);
    await screen.findByText('Class term fee updated');
    expect(sent(bridge)).toEqual({ classId: 'c1', input: { feesPerTerm: fee } });  // this term, the command's default
    expect(screen.queryByText(refusal)).toBeNull();
  });

  const winter = { termId: 'w1', termLabel: 'Winter', feesPerTerm: 1200 };
  const termThree = { termId: '2030-T3', termLabel: 'Term 3 · Sep–Dec 2030', feesPerTerm: 1500 };
  it.each([
    ['the fee to come', formOne, 'Form 1A ($1,000.00/term · $1,500.00 from Term 3 · Sep–Dec 2030)'],
    ['every fee to come', { ...formOne, feeToCome: winter, feesToCome: [winter, termThree] },
      'Form 1A ($1,000.00/term · $1,200.00 from Winter · $1,500.00 from Term 3 · Sep–Dec 2030)'],
  ])('lists the fee this term charges beside %s', async (_, klass, option) => {
    showBox([klass]);
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Class' }));
    await screen.findByRole('option', { name: option });
  });

  it('sets the fee from the term chosen, this term by default', async () => {
    const bridge = showBox();
    await screen.findByText('This term · Term 2 · May–Aug 2030');
    await chooseClass();
    expect((screen.getByLabelText('Fees / term') as HTMLInputElement).value).toBe('1000');
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Stands from' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Next term · Term 3 · Sep–Dec 2030' }));
    expect((screen.getByLabelText('Fees / term') as HTMLInputElement).value).toBe('1500');
    fireEvent.change(screen.getByLabelText('Fees / term'), { target: { value: '1600' } });
    fireEvent.click(screen.getByRole('button', { name: 'Update' }));
    await screen.findByText('Class term fee updated');
    expect(sent(bridge)).toEqual({ classId: 'c1', input: { feesPerTerm: 1600 }, termId: '2030-T3' });
  });
});
