/*
 * Gives the camera's error numbers their texts through a std::error_category, so they travel in a
 * std::error_code like system errors. make_error_code pairs a number with the object from
 * CameraCategory, whose message supplies the text.
 */
#include "platform/camera/CameraError.h"

#include <string>

namespace {

class CameraErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "camera"; }

    std::string message(int value) const override {
        switch (static_cast<CameraError>(value)) {
            case CameraError::UnknownVideoFormat:
                return "unknown video format";
            case CameraError::FormatFileUnopenable:
                return "the format file cannot be opened";
            case CameraError::BadFormatFile:
                return "the format file is damaged";
            case CameraError::DeviceUnsuitable:
                return "the device cannot deliver frames of this format";
            case CameraError::NotOpen:
                return "the camera is not open";
            case CameraError::NoFrame:
                return "no frame from the camera";
            case CameraError::BadFrame:
                return "the camera delivered a damaged frame";
            case CameraError::BadBuffer:
                return "wrong frame buffer size";
            case CameraError::TiffNotWritten:
                return "the image cannot be written as TIFF";
        }
        // Reached by numbers outside the enum: 12 gives "camera error 12".
        return "camera error " + std::to_string(value);
    }
};

}  // namespace

const std::error_category& CameraCategory() {
    // Categories compare by address, so every code must refer to this one object; it is built on
    // the first call.
    static const CameraErrorCategory kCategory;
    return kCategory;
}
