/*
 * Carries a refusal as an exception: the message goes to the base class and comes back through
 * what(), while status, name and code travel as fields for building the reply. The static
 * functions keep each name paired with its code.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace cryptmoor::server {

// A refusal the player (or the client's developer) should read. The names follow the hosted service's;
// the numbers are this server's own and are listed in docs/ARCHITECTURE.md.
class ApiError : public std::runtime_error {
 public:
  // Not explicit on purpose of use: the functions below return braced lists, which need an
  // implicit conversion.
  ApiError(int httpStatus, std::string error, int errorCode, const std::string& errorMessage)
      : std::runtime_error(errorMessage), httpStatus(httpStatus), error(std::move(error)), errorCode(errorCode) {}

  // Several refusals share status 400, so a client has to tell them apart by name or code, for
  // example 1000 here and 1001 for bad parameters.
  static ApiError InvalidRequest(const std::string& m) { return {400, "InvalidRequest", 1000, m}; }
  static ApiError InvalidParams(const std::string& m) { return {400, "InvalidParams", 1001, m}; }
  static ApiError ApiNotFound(const std::string& m) { return {404, "APINotFound", 1002, m}; }
  static ApiError RequestTooLarge(const std::string& m) { return {413, "RequestTooLarge", 1003, m}; }
  static ApiError RequestTimeout(const std::string& m) { return {408, "RequestTimeout", 1004, m}; }
  static ApiError NotAuthenticated(const std::string& m) { return {401, "NotAuthenticated", 1010, m}; }
  static ApiError InvalidTitleId(const std::string& m) { return {400, "InvalidTitleId", 1011, m}; }
  // Status 400, not 404: among these functions 404 belongs to an unknown operation alone.
  static ApiError AccountNotFound(const std::string& m) { return {400, "AccountNotFound", 1020, m}; }
  static ApiError InvalidUsernameOrPassword(const std::string& m) {
    return {400, "InvalidUsernameOrPassword", 1021, m};
  }
  static ApiError UsernameNotAvailable(const std::string& m) { return {400, "UsernameNotAvailable", 1022, m}; }
  static ApiError RequestLimitExceeded(const std::string& m) { return {429, "APIRequestLimitExceeded", 1030, m}; }
  static ApiError ServerBusy(const std::string& m) { return {503, "ServiceUnavailable", 1031, m}; }
  static ApiError NotAvailableOnThisServer(const std::string& m) {
    return {400, "NotAvailableOnThisServer", 1040, m};
  }
  // Takes no message, so the cause of a failure cannot slip into the reply through this call.
  static ApiError Internal() {
    return {500, "InternalServerError", 1500, "The server could not complete the request."};
  }

  int httpStatus;
  std::string error;
  int errorCode;
};

}  // namespace cryptmoor::server
