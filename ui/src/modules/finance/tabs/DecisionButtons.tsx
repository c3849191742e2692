import { Button } from '@mui/material';

export interface DecisionButtonsProps {
  busy: boolean;
  onApprove: () => void;
  onReject: () => void;
}

/** "Approve" and "Reject" beside a record that waits for a decision. */
export function DecisionButtons({ busy, onApprove, onReject }: DecisionButtonsProps) {
  return (
    <>
      <Button size="small" disabled={busy} onClick={onApprove}>Approve</Button>
      <Button size="small" color="error" disabled={busy} onClick={onReject}>Reject</Button>
    </>
  );
}
