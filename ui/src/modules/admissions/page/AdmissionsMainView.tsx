// The admissions office: the figures of the whole school, the applications of
// the active level with their decisions, and the dialog of one application.
import AddOutlined from '@mui/icons-material/AddOutlined';
import CancelOutlined from '@mui/icons-material/CancelOutlined';
import CheckCircleOutline from '@mui/icons-material/CheckCircleOutline';
import HowToRegOutlined from '@mui/icons-material/HowToRegOutlined';
import SchoolOutlined from '@mui/icons-material/SchoolOutlined';
import { Button, Chip, IconButton, Tooltip } from '@mui/material';
import { useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { SearchedRecordList } from '../../../ui/list/SearchedRecordList';
import { RowActions } from '../../../ui/list/RowActions';
import { LevelAreaPage } from '../../school/level/LevelAreaPage';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { rowsOf, text } from '../../../ui/format/recordText';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { createAdmission, deleteAdmission, enrollAdmission, getAdmissions, getAdmissionsStats, updateAdmission } from '../api';
import {
  admissionFormOf, admissionStatuses, cellText, newAdmissionForm, rowActionsOf, searchAdmissions, statusChipOf, type AdmissionForm,
} from '../admissionForms';
import { AdmissionDialog } from './AdmissionDialog';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

const nameOf = (row: Row) => `${text(row.firstName)} ${text(row.lastName)}`;

export function AdmissionsMainView() {
  const { activeLevel } = useSchoolLevel();
  const { confirm } = useFeedback();
  const [status, setStatus] = useState('all');
  const [search, setSearch] = useState('');
  const list = useCommand(() => getAdmissions({ ...(status === 'all' ? {} : { status }), educationLevel: activeLevel }), [status, activeLevel]);
  const stats = useCommand(() => getAdmissionsStats(null), [status, activeLevel]);
  const dialog = useRecordDialog<AdmissionForm>({
    create: createAdmission, update: updateAdmission, remove: deleteAdmission, deleteQuestion: 'Delete this application?',
  });
  const decide = useCommandAction((id: string, decision: string) => updateAdmission(id, { status: decision }), { shown: 'notify' });
  const enrol = useCommandAction(enrollAdmission, { shown: 'notify', success: 'Applicant enrolled as a student' });

  const rows = rowsOf(list.data);
  const shown = searchAdmissions(rows, search);
  const figures = stats.data ?? {};

  const askDecision = async (row: Row, decision: 'accepted' | 'rejected') => {
    const verb = decision === 'accepted' ? 'Accept' : 'Reject';
    if (await confirm({ title: `${verb} application`, message: `${verb} this application?`, confirmLabel: verb })) {
      await decide.run(text(row._id), decision);
    }
  };
  const askEnrol = async (row: Row) => {
    if (await confirm({ title: 'Enrol applicant', message: 'Enrol this accepted applicant as a student?', confirmLabel: 'Enrol' })) {
      await enrol.run(text(row._id));
    }
  };

  const rowActions = (row: Row) => {
    const actions = rowActionsOf(row.status);
    const name = nameOf(row);
    return (
      <RowActions
        name={name}
        onEdit={actions.edit ? () => dialog.show(text(row._id), admissionFormOf(row)) : undefined}
        onDelete={actions.edit ? () => void dialog.askRemove(text(row._id)) : undefined}
      >
        {actions.decide && (
          <>
            <Tooltip title="Accept application">
              <IconButton size="small" color="success" aria-label={`Accept ${name}`} onClick={() => void askDecision(row, 'accepted')}>
                <CheckCircleOutline fontSize="small" />
              </IconButton>
            </Tooltip>
            <Tooltip title="Reject application">
              <IconButton size="small" color="error" aria-label={`Reject ${name}`} onClick={() => void askDecision(row, 'rejected')}>
                <CancelOutlined fontSize="small" />
              </IconButton>
            </Tooltip>
          </>
        )}
        {actions.enrol && (
          <Tooltip title="Enrol as student">
            <IconButton size="small" color="primary" aria-label={`Enrol ${name}`} onClick={() => void askEnrol(row)}>
              <SchoolOutlined fontSize="small" />
            </IconButton>
          </Tooltip>
        )}
      </RowActions>
    );
  };

  return (
    <LevelAreaPage
      overline="Academics"
      title="Admissions"
      subtitle="Create applications as pending, then Accept or Reject. Only accepted applicants can be enrolled."
      heroIcon={<HowToRegOutlined />}
      statCards={figureCards(figures, [['Total', 'total'], ['Pending', 'pending'], ['Accepted', 'accepted'], ['Enrolled', 'enrolled']])}
      figuresLoading={stats.loading}
      tab={{ id: 'applications', label: 'Applications' }}
    >
      <SearchedRecordList label="Applications"
        search={{ placeholder: 'Search applications…', value: search, onChange: setSearch }}
        filters={[{ label: 'Status', allLabel: 'All', value: status, options: admissionStatuses, onChange: setStatus }]}
        toolbarEnd={(
          <Button variant="contained" startIcon={<AddOutlined />} onClick={() => dialog.show(null, newAdmissionForm())} sx={{ ml: { sm: 'auto' } }}>
            New application
          </Button>
        )}
        columns={[
          { label: 'Application #', sx: { fontWeight: 700 }, cell: (row) => cellText(row.applicationNumber) },
          { label: 'Name', cell: nameOf },
          { label: 'Program', cell: (row) => cellText(row.programApplied) },
          { label: 'Guardian', cell: (row) => cellText(row.guardianName) },
          {
            label: 'Status',
            cell: (row) => {
              const chip = statusChipOf(row.status);
              return <Chip size="small" label={chip.label} color={chip.colour} />;
            },
          },
          { label: 'Actions', align: 'right', cell: rowActions },
        ]}
        rows={shown}
        total={rows.length}
        loading={list.loading}
        failed={list.error !== null}
        emptyText="No applications yet. Add a new application to get started."
        noMatchText="No applications yet. Add a new application to get started."
      />
      <AdmissionDialog dialog={dialog} />
    </LevelAreaPage>
  );
}
