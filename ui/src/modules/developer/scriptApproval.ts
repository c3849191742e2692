// The bootstrap script runs with the signed-in user's full rights, and a stored
// script can arrive by synchronisation or restore from another device. Only a
// script whose exact text the organisation owner saved or approved on this
// device runs; its SHA-256 is kept here per organisation.
import { isRecord } from '../../api/answers';
import { sha256Hex } from './sha256';

export const APPROVED_SCRIPTS_STORAGE_KEY = 'sq-dev-approved-scripts';

type ApprovalBook = Record<string, string[]>;

function readBook(): ApprovalBook {
  try {
    const parsed: unknown = JSON.parse(window.localStorage.getItem(APPROVED_SCRIPTS_STORAGE_KEY) ?? '{}');
    return isRecord(parsed) ? (parsed as ApprovalBook) : {};
  } catch {
    return {};
  }
}

export function scriptFingerprint(script: string): string {
  return sha256Hex(script);
}

export function isScriptApproved(orgId: string, script: string): boolean {
  if (!script.trim()) return true;
  const approved = readBook()[orgId];
  return Array.isArray(approved) && approved.includes(scriptFingerprint(script));
}

/** Call only for the organisation owner: when saving the script here, or approving it. */
export function approveScript(orgId: string, script: string): void {
  const book = readBook();
  const fingerprint = scriptFingerprint(script);
  const list = Array.isArray(book[orgId]) ? book[orgId] : [];
  if (!list.includes(fingerprint)) book[orgId] = [...list, fingerprint];
  window.localStorage.setItem(APPROVED_SCRIPTS_STORAGE_KEY, JSON.stringify(book));
}

export function revokeScriptApprovals(orgId: string): void {
  const book = readBook();
  delete book[orgId];
  window.localStorage.setItem(APPROVED_SCRIPTS_STORAGE_KEY, JSON.stringify(book));
}

export const SCRIPT_AWAITS_APPROVAL = "Bootstrap script waits for the organisation owner's approval on this device";
