/*
 * Catches failures at the event boundary, describes them by type, and hands the text to a
 * replaceable handler whose default shows a message box and ends the program.
 */
#include "Dispatch.h"

#include "Application.h"
#include "Exceptions.h"

#include <QMessageBox>

namespace fw {
namespace {

void showAndEnd(const std::string& what)
{
    QMessageBox::critical(nullptr, QStringLiteral("Corvane"),
                          QStringLiteral("An unexpected error occurred and Corvane must quit.\n\n%1")
                              .arg(QString::fromStdString(what)));
    endAfterFailure(1);
}

UnhandledFailureHandler& currentHandler()
{
    // A function-local static, initialized on first use.
    static UnhandledFailureHandler handler = showAndEnd;
    return handler;
}

std::string describe(std::exception_ptr failure)
{
    // Rethrowing lets the catch clauses sort the failure by type; the framework's own exceptions
    // get their type name as a prefix.
    try {
        std::rethrow_exception(failure);
    } catch (const NilObjectException& e) {
        return std::string("NilObjectException: ") + e.what();
    } catch (const IOException& e) {
        return std::string("IOException: ") + e.what();
    } catch (const OutOfBoundsException& e) {
        return std::string("OutOfBoundsException: ") + e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

bool dispatch(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        reportUnhandledFailure(std::current_exception());
        return false;
    }
}

void setUnhandledFailureHandler(UnhandledFailureHandler handler) { currentHandler() = std::move(handler); }

void resetUnhandledFailureHandler() { currentHandler() = showAndEnd; }

void reportUnhandledFailure(std::exception_ptr failure)
{
    // A second failure while the first is being shown must not recurse.
    static bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    const std::string what = describe(failure);
    try {
        // A failing handler is swallowed so the reporting flag is always reset.
        currentHandler()(what);
    } catch (...) {
    }
    reporting = false;
}

}  // namespace fw
