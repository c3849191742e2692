import { call, type Json } from '../../api/call';

export const getPaymentsForCurrentOrg = () => call('payments_get_for_current_org_cmd', {});
export const getPaymentsForOrg = (orgId: string) => call('payments_get_for_org_cmd', { orgId });
export const initiatePosPaynowPayment = (input: Json) => call('payments_initiate_pos_paynow_payment_cmd', { input });
