#pragma once

/// How an operation on the sound device or on one of its buffers went.
enum class eSoundResult
{
    Ok,
    NothingToDo, ///< A success too.
    Allocated,
    ControlUnavailable,
    InvalidParameter,
    InvalidCall,
    Failed,
    PriorityNeeded,
    OutOfMemory,
    BadFormat,
    Unsupported,
    NoDriver,
    AlreadyInitialized,
    NoAggregation,
    BufferLost,
    OtherAppHasPriority,
    Uninitialized,
    DriverTooOld,
    BufferTooSmall,
    NoInterface,
};

/// Whether the result is a success. A failure that is `fatal` goes to ReportSoundError with its text.
bool CheckSoundResult(eSoundResult result, bool fatal);
