#pragma once

// What a file has that others rely on besides its bytes: its owner and group, its mode, its
// extended attributes, the access list (system.posix_acl_access) among them, taken as their raw
// bytes, and the file flags a user sets (chattr: nodump, sync, noatime, no copy-on-write, ...).
// Not on Windows, whose files keep these otherwise.

// Gives the file open as to the owner, group, mode, extended attributes and file flags of the
// file open as from, and drops any attribute or flag to has of its own (a folder's default access
// list, a flag the folder hands down); true only when to, read back, has all of them as from has.
// False where from holds an attribute this user may not read, or to cannot be given what from has
// (another owner, a group the user is not in, a flag its file system keeps not or only for a
// privileged user).
bool Carry_File_Attributes(int from, int to);
