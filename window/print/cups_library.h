// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cups/cups.h>
#include <string>

namespace window {

// The functions of libcups a print job uses, loaded at the first print. Linked in, libcups
// brings some twenty libraries (TLS, Kerberos, service discovery) into every start of the
// program; Qt's own print plugin loads it only when it is needed, too.
struct CupsLibrary {
    decltype(&::cupsCancelJob2) cupsCancelJob2;
    decltype(&::cupsCreateJob) cupsCreateJob;
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsFinishDocument) cupsFinishDocument;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsServer) cupsServer;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsUser) cupsUser;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::httpAssembleURIf) httpAssembleURIf;
    decltype(&::httpClose) httpClose;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpError) httpError;
    decltype(&::httpGetFd) httpGetFd;
    decltype(&::httpGetStatus) httpGetStatus;
    decltype(&::httpReconnect2) httpReconnect2;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::ippAddInteger) ippAddInteger;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippDelete) ippDelete;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippPort) ippPort;
};

// The library, loaded once; nullptr with the loader's message in error when it cannot be.
const CupsLibrary* loadCupsLibrary(std::string& error);

} // namespace window
