import { call } from '../../api/call';
import type { ApiResponse } from '../../api/envelope';

export interface ReceiptDesign {
  settings: Record<string, boolean>;
  branding: Record<string, unknown>;
}

/** The organisation's receipt design, or null when it cannot be read. */
export async function getReceiptDesign(): Promise<ReceiptDesign | null> {
  const answer = await call<ApiResponse<ReceiptDesign>>('receipt_get_design_for_current_org_cmd', {});
  return answer?.success ? (answer.data ?? null) : null;
}

export async function saveReceiptDesign(settings: unknown): Promise<{ success: true; data?: ReceiptDesign } | { success: false; error: string }> {
  const answer = await call<ApiResponse<ReceiptDesign>>('receipt_update_design_for_current_org_cmd', { settings });
  if (answer?.success) return { success: true, data: answer.data };
  return { success: false, error: answer?.error || 'Failed to save receipt design' };
}
