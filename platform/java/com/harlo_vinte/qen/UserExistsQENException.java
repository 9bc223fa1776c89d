package com.harlo_vinte.qen;

/** The service answered "USER_EXISTS". */
public class UserExistsQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public UserExistsQENException(String message) {
        super(message);
    }
}
