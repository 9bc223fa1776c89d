package com.harlo_vinte.qen;

/** The service answered "USER_NOT_EXIST". */
public class UserNotExistQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public UserNotExistQENException(String message) {
        super(message);
    }
}
