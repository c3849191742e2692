// Call functions of the profile commands.
import { envelopeOf, isRecord, type Reader } from '../../api/answers';
import { userProfileGetCurrent, userProfileUpdateCurrent } from '../../api/commands.generated';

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

const readProfile: Reader<UserProfile> = (value) =>
  isRecord(value) && typeof value.id === 'string' && typeof value.email === 'string' ? (value as unknown as UserProfile) : null;

export const fetchCurrentProfile = () => envelopeOf(userProfileGetCurrent(), readProfile);

export const saveCurrentProfile = (input: ProfileEdit) => envelopeOf(userProfileUpdateCurrent({ input: { ...input } }), readProfile);
