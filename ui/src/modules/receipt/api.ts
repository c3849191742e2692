import { receiptGetDesignForCurrentOrg, receiptUpdateDesignForCurrentOrg } from '../../api/commands.generated';
import { checkedEnvelope, isRecord, type Reader } from '../../api/answers';
import type { JsonValue } from '../../api/commands.generated';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import type { Row } from '../../api/answers';

export interface ReceiptDesign {
  settings: Record<string, boolean>;
  branding: Row;
}

const readDesign: Reader<ReceiptDesign> = (value) =>
  isRecord(value) && isRecord(value.settings) && isRecord(value.branding) ? (value as unknown as ReceiptDesign) : null;

/** The organisation's receipt design; null when none is stored or it is not a design, so the default shows. */
export async function loadReceiptDesign(): Promise<ApiResponse<ReceiptDesign | null>> {
  try {
    const answer = await receiptGetDesignForCurrentOrg();
    if (!answer || answer.success) return { success: true, data: readDesign(answer?.data) };
    return { success: false, error: `Failed to load receipt design: ${answer.error ?? ''}` };
  } catch (reason) {
    return { success: false, error: `Failed to load receipt design: ${errorText(reason, String(reason))}` };
  }
}

export async function saveReceiptDesign(settings: JsonValue): Promise<{ success: true; data?: ReceiptDesign } | { success: false; error: string }> {
  const raw = await receiptUpdateDesignForCurrentOrg({ settings });
  if (!raw?.success) return { success: false, error: raw?.error || 'Failed to save receipt design' };
  const answer = checkedEnvelope(raw, readDesign);
  return answer.success ? { success: true, data: answer.data } : { success: false, error: answer.error ?? 'Failed to save receipt design' };
}
