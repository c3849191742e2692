import GppMaybeOutlined from '@mui/icons-material/GppMaybeOutlined';
import { Alert, Box, Button, Typography } from '@mui/material';
import { useState } from 'react';
import { useModuleAccess } from '../access/ModuleAccess';
import { useDeveloperSettings } from '../developer/DeveloperSettingsProvider';
import { approveScript, scriptFingerprint } from '../developer/scriptApproval';
import { HeadedCard } from '../../ui/page/CardHeading';

/**
 * A stored bootstrap script that was not saved or approved on this device
 * waits here: the owner reads it and approves its exact text, or leaves it.
 */
export function ScriptApprovalCard() {
  const { scriptAwaitingApproval, refresh } = useDeveloperSettings();
  const { isOwner, companyId } = useModuleAccess();
  const [approving, setApproving] = useState(false);
  if (scriptAwaitingApproval === null) return null;

  const approve = async () => {
    if (!companyId) return;
    setApproving(true);
    try {
      approveScript(companyId, scriptAwaitingApproval);
      await refresh();
    } finally {
      setApproving(false);
    }
  };

  return (
    <HeadedCard icon={<GppMaybeOutlined color="warning" />} title="Developer script awaiting approval" testId="script-approval-card">
      <Typography variant="body2" color="text.secondary">
        Developer mode is on, but this device has not approved the organisation&apos;s bootstrap script. It runs with
        the signed-in user&apos;s full rights, so it stays off until the organisation owner approves this exact text.
      </Typography>
      <Box
        component="pre"
        sx={{ m: 0, p: 1.5, maxHeight: 240, overflow: 'auto', bgcolor: '#0f172a', color: '#e5e7eb', borderRadius: 2, fontSize: '0.8rem' }}
      >
        {scriptAwaitingApproval}
      </Box>
      <Typography variant="caption" color="text.secondary" sx={{ wordBreak: 'break-all' }}>
        SHA-256: {scriptFingerprint(scriptAwaitingApproval)}
      </Typography>
      {isOwner ? (
        <Button variant="contained" color="warning" onClick={() => void approve()} disabled={approving} sx={{ alignSelf: 'flex-start' }}>
          Approve and run on this device
        </Button>
      ) : (
        <Alert severity="info">Only the organisation owner can approve the script.</Alert>
      )}
    </HeadedCard>
  );
}
