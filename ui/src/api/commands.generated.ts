// Generated from the native command table by `starlingoak command-client`.
// Do not edit: run `make command-client` after adding or changing a command.

export type JsonValue = null | boolean | number | string | JsonValue[] | JsonObject;
export type JsonObject = { [key: string]: JsonValue };

/** The data arguments each command reads from the page, by name. */
export interface CommandArgs {
  health_check: {};
  get_app_paths: {};
}

export type CommandName = keyof CommandArgs;

/** 'envelope' answers {success, data | error}; 'bare' answers the value and rejects on failure. */
export const commandAnswerKinds = {
  health_check: 'bare',
  get_app_paths: 'bare',
} as const satisfies Record<CommandName, 'envelope' | 'bare'>;
