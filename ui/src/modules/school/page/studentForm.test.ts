import { describe, expect, it } from 'vitest';
import { emptyStudentForm, studentInput, studentMatches } from './studentForm';

describe('student form', () => {
  it('sends the names as typed with the active level and leaves out empty optional texts', () => {
    expect(studentInput({ ...emptyStudentForm, firstName: ' Zoe', lastName: 'Banda ', guardianPhone: '077' }, 'tertiary')).toEqual({
      firstName: ' Zoe', lastName: 'Banda ', educationLevel: 'tertiary', guardianPhone: '077', status: 'active',
    });
  });

  it('finds a student by guardian, and every student for a blank search', () => {
    const student = { _id: '1', firstName: 'Zoe', guardianName: 'Mrs Banda' };
    expect(studentMatches(student, '  banda ')).toBe(true);
    expect(studentMatches(student, 'moyo')).toBe(false);
    expect(studentMatches(student, '   ')).toBe(true);
  });
});
