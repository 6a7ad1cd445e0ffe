// Keeps the library from being empty; delete it with the first real source of this folder.
