import { describe, expect, it } from 'vitest';
import { emptyStudentForm, matchesSearch, studentInput } from './studentForm';

describe('student form', () => {
  it('sends the names as typed with the active level and leaves out empty optional texts', () => {
    expect(studentInput({ ...emptyStudentForm, firstName: ' Zoe', lastName: 'Banda ', guardianPhone: '077' }, 'tertiary')).toEqual({
      firstName: ' Zoe', lastName: 'Banda ', educationLevel: 'tertiary', guardianPhone: '077', status: 'active',
    });
  });

  it('finds a student by guardian, and every student for a blank search', () => {
    const student = { _id: '1', firstName: 'Zoe', guardianName: 'Mrs Banda' };
    expect(matchesSearch(student, '  banda ')).toBe(true);
    expect(matchesSearch(student, 'moyo')).toBe(false);
    expect(matchesSearch(student, '   ')).toBe(true);
  });
});
