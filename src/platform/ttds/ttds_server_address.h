#pragma once

// Sets Server_Address and Server_Port: from KORVEL_SERVER ("host" or "host:port") when it is
// set, else the fixed record-server address; the port is 4645 unless given.
void Init_Server_Address();
