# Installation: the program, its desktop entry, icons and AppStream file; the Debian package.
