#pragma once

// What a file has that others rely on besides its bytes: its owner and group, its mode, and its
// extended attributes, the access list (system.posix_acl_access) among them, taken as their raw
// bytes. Not on Windows, whose files keep these otherwise.

// Gives the file open as to the owner, group, mode and extended attributes of the file open as
// from, and drops any attribute to has of its own (a folder's default access list); true only when
// to, read back, has all of them as from has. False where from holds an attribute this user may not
// read, or to cannot be given what from has (another owner, a group the user is not in).
bool Carry_File_Attributes(int from, int to);
