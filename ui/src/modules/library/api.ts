import { libraryCreateBook, libraryCreateLoan, libraryDeleteBook, libraryDeleteLoan, libraryGetBooks, libraryGetLoans, libraryGetStats, libraryReturnLoan, libraryUpdateBook, type JsonObject, type LibraryStats } from '../../api/commands.generated';
import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';

const readStats = readFigures<LibraryStats>;

export const getBooks = (filters?: JsonObject | null) => envelopeOf(libraryGetBooks({ filters: optional(filters) }), readStoredRows);
export const createBook = (input: JsonObject) => envelopeOf(libraryCreateBook({ input }), readStoredRow);
export const updateBook = (bookId: string, input: JsonObject) => envelopeOf(libraryUpdateBook({ bookId, input }), readStoredRow);
export const deleteBook = (bookId: string) => envelopeOf(libraryDeleteBook({ bookId }), readAnything);
export const getLoans = (filters?: JsonObject | null) => envelopeOf(libraryGetLoans({ filters: optional(filters) }), readStoredRows);
export const createLoan = (input: JsonObject) => envelopeOf(libraryCreateLoan({ input }), readStoredRow);
export const returnLoan = (loanId: string, fine?: number | null) => envelopeOf(libraryReturnLoan({ loanId, fine: optional(fine) }), readStoredRow);
export const deleteLoan = (loanId: string) => envelopeOf(libraryDeleteLoan({ loanId }), readAnything);
export const getLibraryStats = () => envelopeOf(libraryGetStats(), readStats);
