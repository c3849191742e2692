// Call functions of the profile commands.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export interface UserProfile {
  id: string;
  email: string;
  firstName: string;
  lastName: string;
  username?: string;
  phone?: string;
  imageUrl?: string;
  role?: string;
  companyId?: string;
  companyName?: string;
}

export interface ProfileEdit {
  firstName: string;
  lastName: string;
  username: string;
  phone: string;
  imageUrl: string;
}

export const fetchCurrentProfile = () => invokeCommand<ApiResponse<UserProfile>>('user_profile_get_current_cmd', {});

export const saveCurrentProfile = (input: ProfileEdit) =>
  invokeCommand<ApiResponse<UserProfile>>('user_profile_update_current_cmd', { input });
