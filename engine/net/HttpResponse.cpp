/*
 * Turns statuses and error kinds into fixed texts and builds the two shapes of response from them.
 * FromStatus makes an answer that carries a status and takes its error text from the reason table,
 * while Failure leaves the status at 0 and takes its text from the kind. Callers may compare these
 * texts, so rewording one can change their behaviour. Nothing here keeps state, and the returned
 * char pointers are string literals that stay valid for the whole run.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

const char* HttpResultName(HttpError error) {
    if (error == HttpError::None) return "Success";
    // Every kind but None and HttpStatus ends up as "ConnectionError", so InvalidRequest and
    // Aborted are named that way as well.
    return error == HttpError::HttpStatus ? "ProtocolError" : "ConnectionError";
}

const char* HttpErrorText(HttpError error) {
    switch (error) {
        case HttpError::None: return "";
        case HttpError::CannotConnect: return "Cannot connect to destination host";
        case HttpError::HostNotFound: return "Cannot connect to destination host: the host name could not be resolved";
        case HttpError::Timeout: return "Request timeout";
        case HttpError::ConnectionLost: return "Connection lost before the answer was complete";
        case HttpError::SecureConnection: return "Secure connection failed";
        case HttpError::InvalidRequest: return "Invalid request";
        case HttpError::Aborted: return "Request aborted";
        case HttpError::Transport: return "Transport error";
        case HttpError::HttpStatus: return "HTTP error";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point out a newly added kind.
    return "Transport error";
}

const char* HttpReasonPhrase(int statusCode) {
    switch (statusCode) {
        case 100: return "Continue";
        case 101: return "Switching Protocols";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 203: return "Non-Authoritative Information";
        case 204: return "No Content";
        case 205: return "Reset Content";
        case 206: return "Partial Content";
        case 300: return "Multiple Choices";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Entity";
        case 423: return "Locked";
        case 424: return "Failed Dependency";
        case 425: return "Too Early";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        case 507: return "Insufficient Storage";
        case 508: return "Loop Detected";
        case 511: return "Network Authentication Required";
        default: break;
    }
    // Codes missing from the table fall back to their class: 418 gives "Client Error", 599 "Server
    // Error", and 299 or 600 "Unknown".
    if (statusCode >= 400 && statusCode < 500) return "Client Error";
    if (statusCode >= 500 && statusCode < 600) return "Server Error";
    return "Unknown";
}

std::string HttpStatusErrorText(int statusCode) {
    // The version is a fixed part of the text, whatever protocol the answer came over.
    return "HTTP/1.1 " + std::to_string(statusCode) + " " + HttpReasonPhrase(statusCode);
}

HttpResponse HttpResponse::FromStatus(int statusCode, std::string_view body, HttpHeaders headers) {
    HttpResponse response;
    response.statusCode = statusCode;
    response.headers = std::move(headers);
    response.body.assign(body.begin(), body.end());
    // Below 400 the error stays None and the text empty, so a 302 counts as a success, while a 404
    // gets "HTTP/1.1 404 Not Found". Body and headers are kept in both cases.
    if (statusCode >= 400) {
        response.error = HttpError::HttpStatus;
        response.errorText = HttpStatusErrorText(statusCode);
    }
    return response;
}

HttpResponse HttpResponse::Failure(HttpError error, std::string_view detail) {
    HttpResponse response;
    response.error = error;
    response.errorText = HttpErrorText(error);
    // Only these two kinds take a detail: InvalidRequest with "no HTTP client" reads "Invalid
    // request: no HTTP client", while a detail given with Timeout is dropped, so that its text
    // stays exactly the fixed one.
    if ((error == HttpError::InvalidRequest || error == HttpError::Transport) && !detail.empty()) {
        response.errorText += ": ";
        response.errorText += detail;
    }
    return response;
}

}  // namespace engine
