// A map of records by id.
export type Carte<T> = Readonly<Record<string, T>>;
