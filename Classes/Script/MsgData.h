#pragma once

// The message texts, addressed by group, section and number, in the game's message code.

// The first byte of a message. A group that is not loaded, a section or number beyond the
// file's counts answer an empty message (E3 1B), never null.
const unsigned char* GetMessageStartPoint(unsigned char group, unsigned char section, unsigned short number);
// Message item of section 0 of "msg_itemname" and message kind of section 0 of
// "msg_monstername".
const unsigned char* GetMsgItemName(int item);
const unsigned char* GetMsgMonsterName(int kind);
// True when the message is not null and not empty.
bool MsgData_CheckMsgExist(const unsigned char* message);
