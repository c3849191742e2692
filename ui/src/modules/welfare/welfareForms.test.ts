// The payloads the welfare dialogs send: a new record leaves empty fields
// out, an edit clears a field the user emptied, and the pages' cells.
import { incidentFormOf, incidentPayload, newIncidentForm, pointsCell } from '../discipline/incidentForms';
import { healthFormOf, healthPayload, newHealthForm } from '../health/healthForms';
import { isoFromLocal, localDateTime, securityFormOf, securityPayload, subjectOf, detailsOf } from '../security/securityForms';
import { fourthFigure, registerEntries, statusMapOf } from '../attendance/registerForms';
import { admissionPayload, newAdmissionForm, rowActionsOf } from '../admissions/admissionForms';
import { ofLevel } from '../school/level/educationLevels';

describe('welfare dialogs', () => {
  it('leave an empty field out of a new record and send null for one the user emptied', () => {
    const incident = { studentId: 's', description: 'd', location: 'Gate', notes: 'n', points: -1, classId: 'c1' };
    const form = { ...incidentFormOf(incident), location: '  ', notes: 'n2' };
    expect(incidentPayload(form, incidentFormOf(incident))).toMatchObject({ location: null, notes: 'n2', points: -1, classId: 'c1' });
    const fresh = incidentPayload({ ...newIncidentForm(), studentId: 's', description: ' d ' }, null);
    expect(fresh).not.toHaveProperty('location');
    expect(fresh).not.toHaveProperty('points');
    expect(fresh.description).toBe('d');

    const record = { studentId: 's', title: 't', diagnosis: 'flu', nextDueDate: '2026-01-01T00:00:00Z' };
    const health = healthPayload({ ...healthFormOf(record), diagnosis: '', nextDueDate: '' }, healthFormOf(record));
    expect(health).toMatchObject({ diagnosis: null, nextDueDate: null });
    expect(healthPayload({ ...newHealthForm(), studentId: 's', title: 't' }, null)).not.toHaveProperty('diagnosis');

    const visitor = { kind: 'visitor', visitorName: 'Mr Ng', purpose: 'Meeting', eventAt: '2026-03-01T08:00:00.000Z' };
    const edited = securityPayload({ ...securityFormOf(visitor), purpose: '' }, securityFormOf(visitor));
    expect(edited).toMatchObject({ purpose: null, visitorName: 'Mr Ng', eventAt: '2026-03-01T08:00:00.000Z', direction: 'in', status: 'active' });
  });

  it('keep a local time through an edit unchanged', () => {
    const at = new Date(2026, 2, 1, 10, 0);
    expect(isoFromLocal(localDateTime(at))).toBe(at.toISOString());
    expect(isoFromLocal('')).toBeUndefined();
  });

  it('show the cells of the tables', () => {
    expect([5, 0, -5, undefined].map((p) => pointsCell(p).text)).toEqual(['+5', '0', '-5', '—']);
    expect(subjectOf({ kind: 'visitor' })).toEqual({ title: 'Visitor', caption: '—' });
    expect(subjectOf({ kind: 'id_card', studentFirstName: 'Ada', studentNumber: 'N1' })).toEqual({ title: 'Ada', caption: 'N1' });
    expect(detailsOf({ direction: 'in', gate: 'Main', cardNumber: 'ID-1' })).toBe('IN · Main · Card ID-1');
    expect(rowActionsOf('accepted')).toEqual({ decide: false, enrol: true, edit: true });
    expect(rowActionsOf('enrolled')).toEqual({ decide: false, enrol: false, edit: false });
    expect(rowActionsOf('waitlisted')).toEqual({ decide: true, enrol: false, edit: true });
  });

  it('send an application with the active level and without an empty gender or interview date', () => {
    const payload = admissionPayload({ ...newAdmissionForm(), firstName: 'A', lastName: 'B', status: 'accepted' }, 'tertiary', false);
    expect(payload).toMatchObject({ educationLevel: 'tertiary', status: 'pending', notes: '', programApplied: '' });
    expect(payload).not.toHaveProperty('gender');
    expect(payload).not.toHaveProperty('interviewDate');
    expect(admissionPayload({ ...newAdmissionForm(), status: 'accepted' }, 'primary', true).status).toBe('accepted');
  });
});

describe('the class register', () => {
  it('saves each shown student with the chosen class or their own', () => {
    const students = [{ _id: 'a', classId: 'c1' }, { _id: 'b' }];
    const marks = statusMapOf([{ studentId: 'a', status: 'late' }, { studentId: 'a', status: 'absent' }]);
    expect(registerEntries(students, marks, '2026-03-02', '')).toEqual([
      { studentId: 'a', classId: 'c1', date: '2026-03-02', status: 'absent', method: 'manual' },
      { studentId: 'b', date: '2026-03-02', status: 'present', method: 'manual' },
    ]);
    expect(registerEntries(students, {}, 'd', 'c9').map((entry) => entry.classId)).toEqual(['c9', 'c9']);
  });

  it('shows the term rate once it arrived, else the day total', () => {
    expect(fourthFigure(undefined, 4)).toEqual({ label: 'Marked', value: '4' });
    expect(fourthFigure({ attendanceRate: 67, term: { label: 'Term 1' } }, 4)).toEqual({ label: 'Term %', value: '67%' });
  });

  it('offers the students of the active level, an unknown level counting as primary', () => {
    const students = [{ _id: 'p', educationLevel: 'odd' }, { _id: 'h', educationLevel: 'high_school' }, { _id: 'n' }];
    expect(ofLevel(students, 'primary').map((s) => s._id)).toEqual(['p', 'n']);
  });
});
