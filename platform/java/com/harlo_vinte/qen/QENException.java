package com.harlo_vinte.qen;

/** A failure the service reported; the message carries the service's error name. */
public class QENException extends Exception {
    private static final long serialVersionUID = 1L;

    public QENException(String message) {
        super(message);
    }

    /** The exception of an error name of the service's replies. */
    static QENException of(String name, String where) {
        String message = name + " (" + where + ")";
        switch (name) {
            case "UNSUPPORTED_VERSION": return new UnsupportedVersionQENException(message);
            case "UNSUPPORTED_CLIENT": return new UnsupportedClientQENException(message);
            case "INVALID_TITLE": return new InvalidTitleQENException(message);
            case "USER_NOT_EXIST": return new UserNotExistQENException(message);
            case "INVALID_DATA": return new InvalidDataQENException(message);
            case "USER_EXISTS": return new UserExistsQENException(message);
            case "INTERNAL_ERROR": return new InternalErrorQENException(message);
            case "FILE_NOT_EXIST": return new FileNotExistQENException(message);
            case "OTHER_CLIENT": return new OtherClientQENException(message);
            default: return new QENException(message);
        }
    }
}
