// Generated from the native command table by `starlingoak command-client`.
// Do not edit: run `make command-client` after adding or changing a command.

export type JsonValue = null | boolean | number | string | JsonValue[] | JsonObject;
export type JsonObject = { [key: string]: JsonValue };

/** The data arguments each command reads from the page, by name. */
export interface CommandArgs {
  health_check: {};
  get_app_paths: {};
  read_collection: { collection: string };
  write_collection: { collection: string; docs: JsonValue[] };
  list_db_collections: {};
  auth_login: { identifier: string; password: string };
  auth_logout: {};
  auth_has_users: {};
  auth_get_current_user: {};
  auth_register_owner: { email: string; password: string; username?: string | null; firstName?: string | null; lastName?: string | null; companyName: string };
  auth_register_join: { email: string; password: string; username?: string | null; firstName?: string | null; lastName?: string | null; companyId: string; companyName: string; ownerId: string };
  auth_list_public_profiles: {};
  auth_list_companies: {};
  auth_list_offline_users: {};
  auth_delete_offline_user: { userId: string };
  org_create_cmd: { data: JsonValue };
  org_get_cmd: { orgId: string };
  org_search_cmd: { query: string; limit?: number | null };
  org_sync_local_cmd: { input?: JsonObject | null };
  join_requests_create_cmd: { input: JsonObject };
  join_requests_import_offline_cmd: { requests: JsonValue[] };
  join_requests_get_for_current_org_cmd: {};
  join_requests_approve_cmd: { requestId: string };
  join_requests_reject_cmd: { requestId: string };
  users_get_members_cmd: {};
  users_update_allowed_modules_cmd: { input: JsonObject };
  user_profile_get_current_cmd: {};
  user_profile_get_display_name_cmd: {};
  user_profile_update_current_cmd: { input: JsonObject };
  audit_create_audit_log_cmd: { data: JsonValue };
  audit_get_audit_log_cmd: { logId: string };
  audit_get_audit_logs_by_org_cmd: { orgId: string; limit?: number | null };
  audit_get_audit_logs_by_actor_cmd: { actorId: string; limit?: number | null };
  audit_get_audit_logs_by_action_cmd: { orgId: string; action: string };
  audit_get_audit_logs_by_resource_cmd: { input: JsonObject };
  audit_get_audit_logs_by_date_range_cmd: { orgId: string; startDateIso: string; endDateIso: string };
  audit_delete_old_audit_logs_cmd: { beforeDateIso: string };
  school_get_students_cmd: { filters?: JsonObject | null };
  school_get_student_cmd: { studentId: string };
  school_create_student_cmd: { input: JsonValue };
  school_update_student_cmd: { studentId: string; input: JsonValue };
  school_delete_student_cmd: { studentId: string };
  school_get_classes_cmd: { filters?: JsonObject | null };
  school_create_class_cmd: { input: JsonValue };
  school_update_class_cmd: { classId: string; input: JsonValue };
  school_delete_class_cmd: { classId: string };
  school_create_classes_from_templates_cmd: { educationLevel: string };
  school_get_settings_cmd: { orgId?: string | null };
  school_update_settings_cmd: { input: JsonValue };
  school_get_current_academic_term_cmd: {};
  school_get_receipt_fee_info_cmd: { studentId: string };
  school_get_student_term_fee_balance_cmd: { studentId: string; additionalPayment?: number | null };
  school_build_fee_snapshot_cmd: { input: JsonObject };
  school_get_dashboard_stats_cmd: { orgId?: string | null };
  school_get_students_with_balances_cmd: { filters?: JsonObject | null };
}

export type CommandName = keyof CommandArgs;

/** 'envelope' answers {success, data | error}; 'bare' answers the value and rejects on failure. */
export const commandAnswerKinds = {
  health_check: 'bare',
  get_app_paths: 'bare',
  read_collection: 'bare',
  write_collection: 'bare',
  list_db_collections: 'bare',
  auth_login: 'bare',
  auth_logout: 'bare',
  auth_has_users: 'bare',
  auth_get_current_user: 'bare',
  auth_register_owner: 'bare',
  auth_register_join: 'bare',
  auth_list_public_profiles: 'bare',
  auth_list_companies: 'bare',
  auth_list_offline_users: 'bare',
  auth_delete_offline_user: 'envelope',
  org_create_cmd: 'envelope',
  org_get_cmd: 'envelope',
  org_search_cmd: 'envelope',
  org_sync_local_cmd: 'envelope',
  join_requests_create_cmd: 'envelope',
  join_requests_import_offline_cmd: 'envelope',
  join_requests_get_for_current_org_cmd: 'envelope',
  join_requests_approve_cmd: 'envelope',
  join_requests_reject_cmd: 'envelope',
  users_get_members_cmd: 'envelope',
  users_update_allowed_modules_cmd: 'envelope',
  user_profile_get_current_cmd: 'envelope',
  user_profile_get_display_name_cmd: 'bare',
  user_profile_update_current_cmd: 'envelope',
  audit_create_audit_log_cmd: 'envelope',
  audit_get_audit_log_cmd: 'envelope',
  audit_get_audit_logs_by_org_cmd: 'envelope',
  audit_get_audit_logs_by_actor_cmd: 'envelope',
  audit_get_audit_logs_by_action_cmd: 'envelope',
  audit_get_audit_logs_by_resource_cmd: 'envelope',
  audit_get_audit_logs_by_date_range_cmd: 'envelope',
  audit_delete_old_audit_logs_cmd: 'envelope',
  school_get_students_cmd: 'envelope',
  school_get_student_cmd: 'envelope',
  school_create_student_cmd: 'envelope',
  school_update_student_cmd: 'envelope',
  school_delete_student_cmd: 'envelope',
  school_get_classes_cmd: 'envelope',
  school_create_class_cmd: 'envelope',
  school_update_class_cmd: 'envelope',
  school_delete_class_cmd: 'envelope',
  school_create_classes_from_templates_cmd: 'envelope',
  school_get_settings_cmd: 'envelope',
  school_update_settings_cmd: 'envelope',
  school_get_current_academic_term_cmd: 'envelope',
  school_get_receipt_fee_info_cmd: 'envelope',
  school_get_student_term_fee_balance_cmd: 'envelope',
  school_build_fee_snapshot_cmd: 'bare',
  school_get_dashboard_stats_cmd: 'envelope',
  school_get_students_with_balances_cmd: 'envelope',
} as const satisfies Record<CommandName, 'envelope' | 'bare'>;
