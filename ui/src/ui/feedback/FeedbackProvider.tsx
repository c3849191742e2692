// The pages' two shared feedback channels: one notification at the top of
// the window, above any dialog's backdrop (a confirmed change, or a failure of
// an action, raised from a page or from within a dialog)
// and one confirmation dialog that names what is about to be removed.
import { Alert, Snackbar } from '@mui/material';
import { createContext, useCallback, useContext, useMemo, useRef, useState, type ReactNode } from 'react';
import { ConfirmDialog } from '../dialogs/ConfirmDialog';

export type NoticeSeverity = 'success' | 'error';

export interface ConfirmRequest {
  title: string;
  /** Names the record, e.g. "Remove Anesu Moyo (ST261234A)? This cannot be undone." */
  message: string;
  confirmLabel?: string;
  /** The no button's label, when "Cancel" would read as the action itself. */
  dismissLabel?: string;
}

interface FeedbackValue {
  notify: (severity: NoticeSeverity, text: string) => void;
  /** Answers true when the user confirms, false when they cancel. */
  confirm: (request: ConfirmRequest) => Promise<boolean>;
}

const FeedbackContext = createContext<FeedbackValue | null>(null);

interface Notice {
  key: number;
  severity: NoticeSeverity;
  text: string;
}

// Failures stay until read and closed; confirmations fade on their own.
const SUCCESS_SHOWN_MS = 4000;

// `successShownMs` null keeps confirmations until closed (the page tests use
// it: a loaded machine can hold a render past the fade).
export function FeedbackProvider({
  children,
  successShownMs = SUCCESS_SHOWN_MS,
}: {
  children: ReactNode;
  successShownMs?: number | null;
}) {
  const [notice, setNotice] = useState<Notice | null>(null);
  // The last request stays drawn while the dialog fades out.
  const [request, setRequest] = useState<ConfirmRequest | null>(null);
  const [asking, setAsking] = useState(false);
  const answer = useRef<((confirmed: boolean) => void) | null>(null);

  const notify = useCallback((severity: NoticeSeverity, text: string) => {
    setNotice({ key: Date.now(), severity, text });
  }, []);

  const confirm = useCallback((next: ConfirmRequest) => {
    answer.current?.(false);
    setRequest(next);
    setAsking(true);
    return new Promise<boolean>((resolve) => {
      answer.current = resolve;
    });
  }, []);

  const settle = (confirmed: boolean) => {
    answer.current?.(confirmed);
    answer.current = null;
    setAsking(false);
  };

  const value = useMemo(() => ({ notify, confirm }), [notify, confirm]);
  const close = () => setNotice(null);

  return (
    <FeedbackContext.Provider value={value}>
      {children}
      <ConfirmDialog
        open={asking}
        title={request?.title ?? ''}
        message={request?.message ?? ''}
        confirmLabel={request?.confirmLabel}
        dismissLabel={request?.dismissLabel}
        onConfirm={() => settle(true)}
        onCancel={() => settle(false)}
      />
      <Snackbar
        key={notice?.key}
        open={notice !== null}
        autoHideDuration={notice?.severity === 'success' ? successShownMs : null}
        onClose={(_, reason) => reason !== 'clickaway' && close()}
        // Above an open dialog's backdrop so a refusal can be read while the
        // dialog stays open, and at the top, clear of the dialog's buttons
        // at its foot.
        anchorOrigin={{ vertical: 'top', horizontal: 'center' }}
        sx={{ zIndex: (theme) => theme.zIndex.modal + 1 }}
      >
        {notice ? (
          <Alert severity={notice.severity} variant="filled" onClose={close} sx={{ width: '100%' }}>
            {notice.text}
          </Alert>
        ) : undefined}
      </Snackbar>
    </FeedbackContext.Provider>
  );
}

export function useFeedback(): FeedbackValue {
  const value = useContext(FeedbackContext);
  if (!value) throw new Error('useFeedback must be used within FeedbackProvider');
  return value;
}
