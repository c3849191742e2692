import { useModuleAccess } from '../../modules/access/ModuleAccess';
import { FinanceWorkspace } from '../../modules/finance/frame/FinanceWorkspace';

/** "/finance": the organisation's finance workspace. */
export function FinancePage() {
  const { companyId } = useModuleAccess();
  return <FinanceWorkspace orgId={companyId} />;
}
