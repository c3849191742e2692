import { paymentsGetForCurrentOrg, paymentsGetForOrg, paymentsInitiatePosPaynowPayment, type JsonObject } from '../../api/commands.generated';


export const getPaymentsForCurrentOrg = () => paymentsGetForCurrentOrg();
export const getPaymentsForOrg = (orgId: string) => paymentsGetForOrg({ orgId });
export const initiatePosPaynowPayment = (input: JsonObject) => paymentsInitiatePosPaynowPayment({ input });
