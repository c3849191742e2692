import { receiptGetDesignForCurrentOrg, receiptUpdateDesignForCurrentOrg } from '../../api/commands.generated';
import { checkedEnvelope, isRecord, type Reader } from '../../api/answers';
import type { JsonValue } from '../../api/commands.generated';

export interface ReceiptDesign {
  settings: Record<string, boolean>;
  branding: Record<string, unknown>;
}

const readDesign: Reader<ReceiptDesign> = (value) =>
  isRecord(value) && isRecord(value.settings) && isRecord(value.branding) ? (value as unknown as ReceiptDesign) : null;

/** The organisation's receipt design, or null when it cannot be read. */
export async function getReceiptDesign(): Promise<ReceiptDesign | null> {
  const answer = checkedEnvelope(await receiptGetDesignForCurrentOrg(), readDesign);
  return answer?.success ? (answer.data ?? null) : null;
}

export async function saveReceiptDesign(settings: JsonValue): Promise<{ success: true; data?: ReceiptDesign } | { success: false; error: string }> {
  const raw = await receiptUpdateDesignForCurrentOrg({ settings });
  if (!raw?.success) return { success: false, error: raw?.error || 'Failed to save receipt design' };
  const answer = checkedEnvelope(raw, readDesign);
  return answer.success ? { success: true, data: answer.data } : { success: false, error: answer.error ?? 'Failed to save receipt design' };
}
