/*
 * Keeps the process-wide review service pointer, null until Install sets it; the pointer is stored
 * without taking ownership.
 */
#include "platform/review/IReviewService.h"

namespace Platform {

namespace {
IReviewService*& Installed() {
    static IReviewService* service = nullptr;
    return service;
}
}  // namespace

IReviewService* IReviewService::Current() { return Installed(); }

void IReviewService::Install(IReviewService* service) { Installed() = service; }

}  // namespace Platform
