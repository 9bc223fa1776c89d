#pragma once

// The parameter tables read once at start-up and kept until shutdown, each by its own module.
void ReadResidentTbl();
// In the reverse order of the reads; the regional monster kinds stay.
void ReleaseResidentTbl();
