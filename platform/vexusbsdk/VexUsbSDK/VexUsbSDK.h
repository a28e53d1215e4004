/* The USB camera SDK's C interface (our own stand-in of the maker's library; its one backend
   is the simulated device set of VexSim.h).

   Every function answers a 32-bit integer: non-zero for success unless stated otherwise.
   After a failure USB_GetLastError (per thread) gives the SDK error code:
     1 not initialised, 2 unknown user, 3 bad argument or size, 4 unsupported command,
     5 busy, 17 channel not open, 900 "restart the SDK".
   Records are byte blocks, little-endian, with 64-bit addresses; their layouts are in
   Records.h. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Reference-counted: every successful USB_Init needs its USB_Cleanup; only the last cleanup
   stops the streams and logs every user out. A cleanup at count 0 fails with 1. */
int USB_Init(void);
int USB_Cleanup(void);
int USB_SetLogToFile(int level, const char* folder, int autoDelete);
unsigned USB_GetLastError(void);

/* The SDK-local configuration (type 1: vendor, product, interface GUID; 152 bytes). */
int USB_SetSDKLocalCfg(int type, void* record152);
/* The number of attached cameras (negative on failure); the argument addresses a zero u16. */
int USB_GetDeviceCountEx(void* u16zero);
/* Fills `count` device entries of 648 bytes. */
int USB_EnumDevices(int count, void* entries648);
/* Logs in with a 372-byte login record; answers the user id (0 or more) or -1. The 356-byte
   result record is left as it is. */
int USB_Login(void* login372, void* result356);
int USB_Logout(int user);

/* Configuration commands. `in80` is the 80-byte input description (condition address @0,
   its u32 length @8, input address @16, its u32 length @24); `out` the output description
   (output address @0, its u32 length @8). */
int USB_GetDeviceConfig(int user, unsigned command, void* in80, void* out);
int USB_SetDeviceConfig(int user, unsigned command, void* in80, void* out);
/* The state of the last command: the 8-byte record's byte 4 gets 0 done, 1 busy, else a
   failure code. */
int USB_GetCommandState(int user, void* state8);

/* Starts the user's stream (152-byte parameters: u32 size @0, u32 mode @4, the callback
   address @8, the callback's user pointer @16). Answers the channel (0 or more) or -1.
   A second start for a user retires that user's previous channel first. */
int USB_StartStreamCallback(int user, void* params152);
/* Stops a channel: no callback of it runs after this returns (called from inside that
   channel's callback, it returns at once and the running callback is the last). */
int USB_StopChannel(int user, int channel);

/* The stream callback: the 48-byte frame record holds the time stamp in ms (u32 @0), the
   data address @32 and its u32 length @40. */
typedef void (*USB_StreamCallback)(void* frameRecord, void* user);

#ifdef __cplusplus
}
#endif
